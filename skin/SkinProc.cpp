/*
 * Replaces the window procedure of skinned windows. SkinProc handles painting, sizing, activation,
 * system commands and mouse messages, and passes the rest, and most handled messages too, to
 * CallSkinPrevious. That function runs the procedure saved in the window's kSkinWndProcProperty.
 * Paint messages copy the off-screen cache. Mouse messages go through ElementMouse, which keeps
 * each WindowRecord's hotIndex and pressedIndex and redraws only the elements whose hover or press
 * changed; releasing the button over the pressed element leads to ElementClick. Per-window
 * settings live in window properties, and Unskin undoes the swap on WM_DESTROY.
 */
#include "skin/SkinProc.h"

#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"
#include "skin/SkinButtons.h"
#include "skin/SkinPaint.h"
#include "skin/SkinResources.h"
#include "skin/SkinTabs.h"

namespace skin {

namespace ui = platform::ui;

namespace {

// Timer id used to repaint the side strips once more a short while after activation changes; the
// WM_TIMER handler kills it after one tick.
constexpr std::uintptr_t kSideStripTimer = 5566;
constexpr unsigned kSideStripDelayMs = 100;
constexpr Message kFrameChangedMessage = 0xAE;

int banner(Window window) { return ui::getProperty(window, kBannerHeightProperty); }
int statusBand(Window window) { return ui::getProperty(window, kStatusHeightProperty); }

// The banner band or the status band, where the skin's title bar is.
bool inTitleBands(Window window, int y)
{
    const int height = ui::getWindowRect(window).height();
    // y is in client coordinates and is measured against the whole window height: with height 400,
    // banner 80 and status 24, y = 10 and y = 380 are in the bands (380 > 376) and y = 200 is not.
    return y < banner(window) || y > height - statusBand(window);
}

LResult hitTest(Window window, WParam wParam, LParam lParam)
{
    // Only windows whose size-box property is 1 get the custom edges; the others use the previous
    // procedure's hit test.
    if (ui::getProperty(window, kSizeBoxProperty) != 1)
        return CallSkinPrevious(window, ui::WM_NCHITTEST, wParam, lParam);
    const int x = ui::xFromLParam(lParam), y = ui::yFromLParam(lParam);
    const ui::Rect r = ui::getWindowRect(window);
    // The point and the window rectangle are both in screen coordinates. Corners win over edges: a
    // point within 10 pixels of two sides gets the diagonal code, and a point within 3 pixels of
    // one side gets that side's code. Everything else, the client area included, goes to the
    // previous procedure.
    if (x <= r.left + 10 && y <= r.top + 10)
        return ui::HTTOPLEFT;
    if (x >= r.right - 10 && y <= r.top + 10)
        return ui::HTTOPRIGHT;
    if (x <= r.left + 10 && y >= r.bottom - 10)
        return ui::HTBOTTOMLEFT;
    if (x >= r.right - 10 && y >= r.bottom - 10)
        return ui::HTBOTTOMRIGHT;
    if (x <= r.left + 3)
        return ui::HTLEFT;
    if (x >= r.right - 3)
        return ui::HTRIGHT;
    if (y <= r.top + 3)
        return ui::HTTOP;
    if (y >= r.bottom - 3)
        return ui::HTBOTTOM;
    return CallSkinPrevious(window, ui::WM_NCHITTEST, wParam, lParam);
}

LResult setCursor(Window window, WParam wParam, LParam lParam)
{
    // wParam names the window under the cursor, so the sizing cursors apply only to this window
    // itself (not a child) and only while it is not maximised.
    if (static_cast<std::uint32_t>(wParam) != window.value || ui::isZoomed(window))
        return CallSkinPrevious(window, ui::WM_SETCURSOR, wParam, lParam);
    // The low word of lParam is the hit-test code that hitTest returned, so each edge code picks
    // its matching sizing arrow; any other code gets the plain arrow.
    switch (ui::loWord(lParam)) {
    case ui::HTTOP:
    case ui::HTBOTTOM:
        ui::setCursor(ui::Cursor::SizeNS);
        break;
    case ui::HTLEFT:
    case ui::HTRIGHT:
        ui::setCursor(ui::Cursor::SizeWE);
        break;
    case ui::HTTOPLEFT:
    case ui::HTBOTTOMRIGHT:
        ui::setCursor(ui::Cursor::SizeNWSE);
        break;
    case ui::HTTOPRIGHT:
    case ui::HTBOTTOMLEFT:
        ui::setCursor(ui::Cursor::SizeNESW);
        break;
    default:
        ui::setCursor(ui::Cursor::Arrow);
        break;
    }
    // Non-zero tells the system the cursor has been set.
    return 1;
}

LResult minMaxInfo(Window window, WParam wParam, LParam lParam)
{
    // Maximising fills the work area, placed at its origin, and the minimum track size comes from
    // the min-width and min-height properties; the previous procedure then sees the filled
    // structure and may still change it.
    if (auto* info = reinterpret_cast<ui::MinMaxInfo*>(lParam)) {
        const ui::Rect area = ui::workArea();
        info->maxSize = { area.width(), area.height() };
        info->maxPosition = { area.left, area.top };
        info->minTrackSize = { ui::getProperty(window, kMinWidthProperty), ui::getProperty(window, kMinHeightProperty) };
    }
    return CallSkinPrevious(window, ui::WM_GETMINMAXINFO, wParam, lParam);
}

LResult systemCommand(Window window, WParam wParam, LParam lParam)
{
    // The low four bits of a system command are reserved for the system, so they are masked off
    // before the command is compared.
    switch (wParam & 0xFFF0) {
    case ui::SC_MINIMIZE:
        // The minimise flag makes WM_SIZE skip rebuilding the cache while the window is minimised;
        // SC_RESTORE clears it again.
        ui::setProperty(window, kMinimizeFlagProperty, 1);
        return CallSkinPrevious(window, ui::WM_SYSCOMMAND, wParam, lParam);
    case ui::SC_RESTORE:
        ui::setProperty(window, kMinimizeFlagProperty, 0);
        // UpdateMaxButtons only switches the buttons and repaints nothing; the repaint comes from
        // PaintCache on the WM_SIZE that the restore or maximise produces.
        UpdateMaxButtons(window, false);
        return CallSkinPrevious(window, ui::WM_SYSCOMMAND, wParam, lParam);
    case ui::SC_MAXIMIZE:
        UpdateMaxButtons(window, true);
        return CallSkinPrevious(window, ui::WM_SYSCOMMAND, wParam, lParam);
    default: {
        // Any other command is passed on first, and the side strips are repainted after it
        // returns.
        const LResult result = CallSkinPrevious(window, ui::WM_SYSCOMMAND, wParam, lParam);
        RepaintSideStrips(window);
        return result;
    }
    }
}

LResult mouse(Window window, Message message, WParam wParam, LParam lParam)
{
    const int x = ui::xFromLParam(lParam), y = ui::yFromLParam(lParam);
    // The first move asks for one WM_MOUSELEAVE. The tracking property stops this from being asked
    // again on every move, and it is cleared when the leave arrives, so the next entry asks again.
    if (message == ui::WM_MOUSEMOVE && ui::getProperty(window, kTrackingProperty) == 0) {
        ui::trackMouseEvent(window, ui::TME_LEAVE);
        ui::setProperty(window, kTrackingProperty, 1);
    }
    if (message == ui::WM_MOUSELEAVE) {
        ClearHover(window);
        ui::setProperty(window, kTrackingProperty, 0);
        return CallSkinPrevious(window, message, wParam, lParam);
    }
    if (message == ui::WM_LBUTTONDBLCLK) {
        // A double-click on an empty spot of the banner or status band toggles maximise, but only
        // for windows with a maximise box. The command is posted, so it runs after this message
        // returns. ElementMouse treats a double-click as neither a move, a press nor a release; it
        // only reports whether an element is hit.
        if (ui::getProperty(window, kMaximizeBoxProperty) == 1 && !ElementMouse(window, message, x, y)
            && inTitleBands(window, y)) {
            ui::releaseCapture();
            ui::postMessage(window, ui::WM_SYSCOMMAND, ui::isZoomed(window) ? ui::SC_RESTORE : ui::SC_MAXIMIZE, 0);
            return 0;
        }
        return CallSkinPrevious(window, message, wParam, lParam);
    }
    // Elements take the point before the title bands do, so a press on a caption button or tab
    // tile never starts a window drag.
    if (ElementMouse(window, message, x, y))
        return 0;
    // A press on the bands of a window that is not maximised is sent on as a caption press, which
    // lets the system's own move handling drag the window.
    if (message == ui::WM_LBUTTONDOWN && ui::getProperty(window, kMaximizeProperty) == 0 && inTitleBands(window, y)) {
        ui::releaseCapture();
        ui::sendMessage(window, ui::WM_NCLBUTTONDOWN, static_cast<WParam>(ui::HTCAPTION), 0);
        return 0;
    }
    return CallSkinPrevious(window, message, wParam, lParam);
}

// Moves the hover from the hot element to `hit` (-1: none), redrawing both.
void moveHover(Window window, WindowRecord& record, int hit)
{
    // Nothing is redrawn while the hover stays on the same element, so moving within one element
    // costs nothing.
    if (hit == record.hotIndex)
        return;
    const int old = record.hotIndex;
    // element() returns null for -1 and for out-of-range indexes, so the old side, the new side or
    // both may be absent.
    if (Element* element = record.element(old)) {
        element->hover = false;
        RedrawElement(window, old);
    }
    record.hotIndex = hit;
    if (Element* element = record.element(hit)) {
        element->hover = true;
        RedrawElement(window, hit);
    }
}

void raiseEvent(Window window, std::string_view property)
{
    // The property holds a value from routineToValue; 0 or an unknown value yields no routine, and
    // then nothing is called.
    if (Routine routine = routineFromValue(ui::getProperty(window, property)))
        routine(0, 0, 0);
}

} // namespace

LResult CallSkinPrevious(Window window, Message message, WParam wParam, LParam lParam)
{
    // The saved procedure is skipped when it is SkinProc itself, which would otherwise call itself
    // without end; the default procedure gets the message instead.
    const WindowProcedure previous = ui::procedureFromValue(ui::getProperty(window, kSkinWndProcProperty));
    if (previous && previous != &SkinProc)
        return ui::callWindowProcedure(previous, window, message, wParam, lParam);
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

LResult SkinProc(Window window, Message message, WParam wParam, LParam lParam)
{
    switch (message) {
    case ui::WM_DESTROY: {
        // The previous procedure is read before Unskin reinstates it and erases the record, and
        // the destroy message then goes to it directly.
        const WindowProcedure previous = ui::procedureFromValue(ui::getProperty(window, kSkinWndProcProperty));
        Unskin(window);
        if (previous && previous != &SkinProc)
            return ui::callWindowProcedure(previous, window, message, wParam, lParam);
        return ui::defWindowProcedure(window, message, wParam, lParam);
    }
    case ui::WM_SIZE:
        // PaintCache does nothing unless the size changed. The invalidation asks for no erase
        // because WM_PAINT copies the cache over the whole invalid area anyway.
        if (ui::getProperty(window, kMinimizeFlagProperty) == 0) {
            PaintCache(window, false);
            ui::invalidateRect(window, nullptr, false);
            LayoutPage(window);
        }
        return CallSkinPrevious(window, message, wParam, lParam);
    case ui::WM_ACTIVATE: {
        const LResult result = CallSkinPrevious(window, message, wParam, lParam);
        // The side strips are repainted now and again when the timer fires 100 ms later; setting
        // the timer again with the same id while it runs restarts it.
        ui::setTimer(window, kSideStripTimer, kSideStripDelayMs);
        RepaintSideStrips(window);
        return result;
    }
    case ui::WM_KILLFOCUS:
    case ui::WM_NCACTIVATE: {
        const LResult result = CallSkinPrevious(window, message, wParam, lParam);
        RepaintSideStrips(window);
        ui::setTimer(window, kSideStripTimer, kSideStripDelayMs);
        return result;
    }
    case ui::WM_PAINT: {
        // Only the invalid area is copied from the cache onto the paint canvas.
        ui::PaintScope scope(window);
        CopyCacheToCanvas(window, scope.canvas(), scope.paintRect());
        return 0;
    }
    case ui::WM_ERASEBKGND:
        // wParam carries the canvas to erase. The whole window-sized area of the cache is copied
        // onto it, and returning 1 reports the background as erased.
        if (const auto* canvas = reinterpret_cast<const ui::Canvas*>(wParam)) {
            const ui::Rect r = ui::getWindowRect(window);
            CopyCacheToCanvas(window, *canvas, ui::Rect::fromSize(0, 0, r.width(), r.height()));
        }
        return 1;
    case ui::WM_SETCURSOR:
        return setCursor(window, wParam, lParam);
    case ui::WM_GETMINMAXINFO:
        return minMaxInfo(window, wParam, lParam);
    case ui::WM_DRAWITEM:
        return DrawItem(window, wParam, lParam, &CallSkinPrevious);
    case ui::WM_NCCREATE:
        // Returning 1 lets creation go on without the previous procedure seeing this message.
        RepaintSideStrips(window);
        return 1;
    case ui::WM_NCCALCSIZE:
        if (wParam == 1) {
            // The whole window is client area: the skin draws the frame itself.
            RepaintSideStrips(window);
            return 1;
        } else {
            const LResult result = CallSkinPrevious(window, message, wParam, lParam);
            RepaintSideStrips(window);
            return result;
        }
    case ui::WM_NCHITTEST:
        return hitTest(window, wParam, lParam);
    case ui::WM_NCPAINT:
        // No frame is painted here; only the side strips are put back from the cache.
        RepaintSideStrips(window);
        return 0;
    case kFrameChangedMessage: {
        // This message is passed on first and the side strips are restored after it returns.
        const LResult result = CallSkinPrevious(window, message, wParam, lParam);
        RepaintSideStrips(window);
        return result;
    }
    case ui::WM_NCLBUTTONDOWN:
        // A press on a sizing edge of a window that is not maximised starts sizing through
        // SC_SIZE, which carries the hit-test code less 9 in its low bits to pick the edge. The
        // press message is still passed on afterwards.
        if (!ui::isZoomed(window) && wParam >= static_cast<WParam>(ui::HTLEFT) && wParam <= static_cast<WParam>(ui::HTBOTTOMRIGHT))
            ui::sendMessage(window, ui::WM_SYSCOMMAND, ui::SC_SIZE | (wParam - 9), lParam);
        return CallSkinPrevious(window, message, wParam, lParam);
    case ui::WM_SYSCOMMAND:
        return systemCommand(window, wParam, lParam);
    case ui::WM_TIMER:
        // The side-strip timer is one-shot and is killed on its first tick; other timers go to the
        // previous procedure.
        if (wParam == kSideStripTimer) {
            RepaintSideStrips(window);
            ui::killTimer(window, kSideStripTimer);
            return 0;
        }
        return CallSkinPrevious(window, message, wParam, lParam);
    case ui::WM_CTLCOLORMSGBOX:
    case ui::WM_CTLCOLORBTN:
    case ui::WM_CTLCOLORDLG:
    case ui::WM_CTLCOLORSTATIC:
        // Dialogs, buttons, static controls and message boxes get the skin's face colour as their
        // background once the resources exist; 1 is returned either way.
        if (auto* colours = reinterpret_cast<ui::ControlColour*>(wParam); colours && SkinResources::Get())
            colours->backColour = SkinResources::Get()->faceColour;
        return 1;
    case ui::WM_MOUSEMOVE:
    case ui::WM_LBUTTONDOWN:
    case ui::WM_LBUTTONUP:
    case ui::WM_LBUTTONDBLCLK:
    case ui::WM_MOUSELEAVE:
        return mouse(window, message, wParam, lParam);
    default:
        return CallSkinPrevious(window, message, wParam, lParam);
    }
}

bool ElementMouse(Window window, Message message, int x, int y)
{
    WindowRecord* record = FindRecord(window);
    // A window without a record or without elements claims no point, so mouse() falls back to its
    // title-band handling.
    if (!record || record->elements.empty())
        return false;
    int hit = -1;
    // Elements are searched in list order and the first visible one that contains the point
    // decides, so when elements overlap the earlier one wins.
    for (const Element& element : record->elements) {
        if (element.visible && element.rect.contains({ x, y })) {
            // A text element shields what lies under it without claiming the point.
            if (element.kind != kTextElement)
                hit = element.index;
            break;
        }
    }
    if (message == ui::WM_MOUSEMOVE) {
        // While a press is held the hover stays where it is, so dragging across other elements
        // does not light them up.
        if (record->pressedIndex == -1)
            moveHover(window, *record, hit);
    } else if (message == ui::WM_LBUTTONDOWN) {
        // A press moves the pressed mark to the hit element and clears the old one; pressing an
        // empty spot (-1) only clears it.
        if (hit != record->pressedIndex) {
            const int old = record->pressedIndex;
            if (Element* element = record->element(old)) {
                element->pressed = false;
                RedrawElement(window, old);
            }
            record->pressedIndex = hit;
            if (Element* element = record->element(hit)) {
                element->pressed = true;
                RedrawElement(window, hit);
            }
        }
    } else if (message == ui::WM_LBUTTONUP) {
        // A click counts only when the button goes up over the element that was pressed and that
        // element is not already selected, so a selected tab tile does not fire again.
        // ElementClick runs last, after the press and hover marks have been updated.
        int clicked = -1;
        const int pressed = record->pressedIndex;
        if (Element* element = record->element(pressed)) {
            element->pressed = false;
            RedrawElement(window, pressed);
            if (pressed == hit && !element->selected)
                clicked = pressed;
        }
        record->pressedIndex = -1;
        moveHover(window, *record, hit);
        if (clicked != -1)
            ElementClick(window, clicked);
    }
    // True means an element claimed the point, which stops mouse() from treating it as a
    // title-band press or double-click.
    return hit != -1;
}

void ClearHover(Window window)
{
    WindowRecord* record = FindRecord(window);
    if (!record)
        return;
    // When the pressed element is also the hot one, both marks are cleared here so that it is
    // redrawn only once.
    if (Element* element = record->element(record->pressedIndex)) {
        element->pressed = false;
        if (record->pressedIndex == record->hotIndex) {
            element->hover = false;
            record->hotIndex = -1;
        }
        RedrawElement(window, record->pressedIndex);
    }
    record->pressedIndex = -1;
    if (Element* element = record->element(record->hotIndex)) {
        element->hover = false;
        RedrawElement(window, record->hotIndex);
    }
    record->hotIndex = -1;
}

void ElementClick(Window window, int index)
{
    WindowRecord* record = FindRecord(window);
    // index is 1-based; an unskinned window or an out-of-range index does nothing.
    Element* element = record ? record->element(index) : nullptr;
    if (!element)
        return;
    if (element->kind == kTabTile) {
        TabClick(window, index);
        return;
    }
    if (element->kind != kCaptionButton)
        return;
    // Window commands are posted rather than run here, so they take effect after the current mouse
    // message has finished.
    switch (element->id) {
    case kCloseButton:
        ui::postMessage(window, ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
        break;
    case kRestoreButton:
        ui::postMessage(window, ui::WM_SYSCOMMAND, ui::SC_RESTORE, 0);
        break;
    case kMaximizeButton:
        ui::postMessage(window, ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE, 0);
        break;
    case kMinimizeButton:
        ui::postMessage(window, ui::WM_SYSCOMMAND, ui::SC_MINIMIZE, 0);
        break;
    case kMainMenuButton:
        raiseEvent(window, kMainMenuClickProperty);
        break;
    case kHelpButton:
        raiseEvent(window, kHelpClickProperty);
        break;
    default:
        break;
    }
}

void Unskin(Window window)
{
    // The original procedure is reinstated first, so later messages no longer reach SkinProc.
    const WindowProcedure previous = ui::procedureFromValue(ui::getProperty(window, kSkinWndProcProperty));
    if (previous)
        ui::setWindowProcedure(window, previous);
    SkinModuleState& state = skinState();
    // Icons the skin decoded for this window's tiles are released before the record is erased;
    // ReleaseMadeIcon leaves the application's own icons alone.
    for (const WindowRecord& record : state.windowRecords)
        if (record.window == window)
            for (const Element& element : record.elements)
                ReleaseMadeIcon(element.icon);
    std::erase_if(state.windowRecords, [&](const WindowRecord& record) { return record.window == window; });
    state.copies.erase(window.value);
    // The remaining windows are renumbered 1, 2, 3 and so on in list order, closing the gap this
    // window leaves.
    int position = 1;
    for (const WindowRecord& record : state.windowRecords)
        ui::setProperty(record.window, kDuiIndexProperty, position++);
}

} // namespace skin
