/*
 * Builds and runs one skinned popup window from its template. create registers a class named after
 * the template and makes the hidden popup; build then creates each template control as a child,
 * turns AboveOff-band windows into a topmost layered form, skins buttons and labels, and calls the
 * subclass's created. Template items and child windows are kept in two parallel vectors, so a
 * control's index ties it to its name, and addControl appends to both. The message handlers turn
 * clicks, presses, moves, timers, window moves and destruction into the small virtual hooks, and
 * buttons are subclassed so that hovering them reports mouseOverControl.
 */
#include "box/windows/BoxWindow.h"

#include "base/Encoding.h"
#include "box/shell/BoxShell.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/SlotObject.h"
#include "platform/ui/Windows.h"
#include "skin/LayeredForm.h"
#include "skin/PngButton.h"
#include "skin/PngEdit.h"

#include <algorithm>
#include <string>

namespace box {
namespace {

namespace ui = platform::ui;

constexpr std::string_view kKeptControlProcedure = "BoxWindow_ControlProc";
// Child ids count up in creation order: the control at index n gets id 100 + n.
constexpr int kFirstControlId = 100;
constexpr std::int32_t kLabelTextColour = 0xFFFFFF;
constexpr ui::ColorRef kOrdinaryBackground = 0x302820;

std::string_view classNameOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return ui::kButtonClass;
    case ControlKind::Label: return ui::kEditClass;
    case ControlKind::Picture: return ui::kPictureClass;
    case ControlKind::WebView: return ui::kWebViewClass;
    }
    // Reached only for a kind value outside the listed ones.
    return ui::kStaticClass;
}

} // namespace

BoxWindow::BoxWindow(BoxShell& shell, const WindowTemplate& layout)
    : m_shell(shell)
    , m_layout(layout)
    , m_items(layout.controls.begin(), layout.controls.end())
{
}

Window BoxWindow::create(const WindowTemplate& layout, Window parent)
{
    // The template name is the class name, and converted to GBK it is also the window title.
    const std::string className(layout.name);
    // Once per name; later calls are refused harmlessly. Ordinary windows fill their own background.
    ui::registerClass({ className, nullptr, 0, ui::Cursor::Arrow,
        layout.band == WindowBand::Ordinary ? kOrdinaryBackground : ui::kNoColour });
    return ui::createWindow(0, className, base::utf8ToGbkLossy(layout.name), ui::WS_POPUP, layout.left, layout.top,
        layout.width, layout.height, parent);
}

BoxWindow* BoxWindow::of(Window window)
{
    return ui::slotObjectAs<BoxWindow>(window);
}

void BoxWindow::build()
{
    // Controls are created in template order, so each index in m_controls matches the same index
    // in m_items, and each id matches that index.
    for (const ControlTemplate& item : m_items)
        m_controls.push_back(createControl(item));
    if (isLayered()) {
        m_form.Attach(window());
        // Our controls take no typing, so no caret ever blinks here: stopping the form's caret
        // timer keeps the docked, idle box from waking twice a second per window.
        ui::killTimer(window(), skin::kCaretTimerId);
        // The form takes over the extended style; the band goes back on top of it. Only a z-order
        // change makes a window topmost, the style bit alone does not.
        ui::setWindowExStyle(window(), ui::getWindowExStyle(window()) | ui::WS_EX_TOOLWINDOW);
        // The window's place and size are left unchanged; only the z-order is set.
        ui::setWindowPos(window(), ui::ZOrder::TopMost, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_NOACTIVATE);
    }
    // Skinning pairs each template entry with the child at the same index.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        attachControl(m_items[i], m_controls[i]);
    if (isLayered()) {
        m_form.RefreshChildren();
        m_form.SetBackImage(m_shell.pictures().picture(backgroundPictureName(m_layout.name)));
    }
    // Only buttons are subclassed; labels and pictures are found by position in controlAt instead.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind == ControlKind::Button)
            watchMouseOver(m_controls[i]);
    // created runs last, so subclasses see every control, every picture and the final layering.
    created();
}

Window BoxWindow::addControl(const ControlTemplate& item)
{
    const Window added = createControl(item);
    // A failed creation leaves both vectors untouched, which keeps them the same length.
    if (!added)
        return {};
    m_items.push_back(item);
    m_controls.push_back(added);
    attachControl(item, added);
    if (item.kind == ControlKind::Button)
        watchMouseOver(added);
    // Layered windows redraw so the new control shows; for ordinary windows this does nothing.
    recompose();
    return added;
}

Window BoxWindow::createControl(const ControlTemplate& item)
{
    // Web views start hidden and labels read-only; every other kind is visible at once.
    const std::uint32_t style = ui::WS_CHILD | (item.kind == ControlKind::WebView ? 0 : ui::WS_VISIBLE)
        | (item.kind == ControlKind::Label ? ui::ES_READONLY : 0);
    // The id is taken from the current count, before build or addControl pushes the new window.
    // For example, the third control created gets 102.
    return ui::createWindow(item.kind == ControlKind::Button ? ui::WS_EX_TRANSPARENT : 0, classNameOf(item.kind),
        base::utf8ToGbkLossy(item.text), style, item.left, item.top, item.width, item.height, window(),
        kFirstControlId + static_cast<int>(m_controls.size()));
}

void BoxWindow::attachControl(const ControlTemplate& item, Window control)
{
    if (item.kind == ControlKind::Button) {
        PictureStore& pictures = m_shell.pictures();
        skin::PngButton button;
        button.AttachButton(control);
        button.SetBackType(2);
        button.SetImages(pictures.picture(pictureName(m_layout.name, item.name, "normal")),
            pictures.picture(pictureName(m_layout.name, item.name, "over")));
    } else if (item.kind == ControlKind::Label) {
        // Labels take the default GUI font before the edit skin is attached.
        ui::sendMessage(control, ui::WM_SETFONT, ui::defaultGuiFont());
        skin::PngEdit label;
        label.AttachEdit(control);
        label.SetTextColor(kLabelTextColour);
        label.SetBackColor(skin::kNoColor);
        label.SetOrderColor(skin::kNoColor);
    }
}

void BoxWindow::watchMouseOver(Window control)
{
    // Outermost, so every move over a button is seen before the skin's own handling.
    const ui::WindowProcedure kept = ui::setWindowProcedure(control, controlProcedure);
    // The replaced procedure is stored as a property on the control, so controlProcedure can find
    // it and forward to it.
    ui::setProperty(control, kKeptControlProcedure, ui::procedureToValue(kept));
}

bool BoxWindow::isAlive() const
{
    return ui::isWindow(window());
}

Window BoxWindow::control(std::string_view controlName) const
{
    // A linear search by name. With duplicate names the first one wins, and an unknown name gives
    // the empty window.
    const auto found = std::ranges::find(m_items, controlName, &ControlTemplate::name);
    if (found == m_items.end())
        return {};
    return m_controls[static_cast<std::size_t>(found - m_items.begin())];
}

std::string_view BoxWindow::controlName(Window control) const
{
    // A window that is not one of the controls gives the empty name.
    const auto found = std::ranges::find(m_controls, control);
    if (found == m_controls.end())
        return {};
    return m_items[static_cast<std::size_t>(found - m_controls.begin())].name;
}

bool BoxWindow::isVisible() const
{
    return ui::isWindowVisible(window());
}

void BoxWindow::show()
{
    ui::showWindow(window(), ui::SW_SHOWNOACTIVATE);
}

void BoxWindow::hide()
{
    ui::showWindow(window(), ui::SW_HIDE);
}

Rect BoxWindow::rect() const
{
    return ui::getWindowRect(window());
}

void BoxWindow::moveTo(Point topLeft)
{
    const Rect now = rect();
    // Returns early when the window is already there, so repeated calls with the same place issue
    // no move.
    if (now.left == topLeft.x && now.top == topLeft.y)
        return;
    ui::setWindowPos(window(), {}, topLeft.x, topLeft.y, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
}

void BoxWindow::setControlText(std::string_view controlName, const base::Text& text)
{
    ui::setWindowText(control(controlName), text);
}

base::Text BoxWindow::controlText(std::string_view controlName) const
{
    return ui::getWindowText(control(controlName));
}

void BoxWindow::setButtonPictures(std::string_view button, std::string_view normalFile, std::string_view overFile)
{
    PictureStore& pictures = m_shell.pictures();
    skin::PngButton(control(button)).SetImages(pictures.picture(normalFile), pictures.picture(overFile));
    recompose();
}

Window BoxWindow::controlAt(Point client) const
{
    // Labels and pictures let the mouse through to the window, so their place tells which one it is;
    // of overlapping ones the later, drawn over the earlier, wins.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        const Window control = *it;
        const Rect r = ui::getWindowRect(control);
        // The control's rect is in screen coordinates. Converting its corner makes it comparable
        // with the client point: for a borderless window at (100, 200), a control at screen (110,
        // 220) starts at client (10, 20).
        const Point topLeft = ui::screenToClient(window(), { r.left, r.top });
        // Right and bottom edges are exclusive, and hidden controls, such as a web view not yet
        // shown, are skipped.
        if (ui::isWindowVisible(control) && client.x >= topLeft.x && client.x < topLeft.x + r.width()
            && client.y >= topLeft.y && client.y < topLeft.y + r.height())
            return control;
    }
    return {};
}

void BoxWindow::setBackground(std::string_view file)
{
    m_form.SetBackImage(m_shell.pictures().picture(file));
}

void BoxWindow::recompose()
{
    if (isLayered())
        m_form.RefreshChildren();
}

BoxWindow::Handled BoxWindow::onCommand(int, int code, Window control)
{
    // Only button clicks are handled. Other notifications return the empty Handled and go on to
    // the usual behaviour.
    if (code != ui::BN_CLICKED)
        return {};
    clicked(controlName(control));
    // Returning 0 marks the click as handled.
    return 0;
}

BoxWindow::Handled BoxWindow::onMouse(Message message, Point client, WParam)
{
    // Moves always reach mouseMoved, and a left press reaches controlPressed only over a visible
    // control. Both then go on to the usual behaviour.
    if (message == ui::WM_MOUSEMOVE)
        mouseMoved(client);
    else if (message == ui::WM_LBUTTONDOWN)
        if (const Window under = controlAt(client))
            controlPressed(controlName(under));
    return {};
}

BoxWindow::Handled BoxWindow::onTimer(std::uintptr_t id)
{
    // Every timer id goes to the subclass and counts as handled.
    timer(id);
    return 0;
}

BoxWindow::Handled BoxWindow::onWindowPosChanged(const platform::ui::WindowPos& position)
{
    // Only a change of place: z-order and size changes alone leave the followers where they are.
    if (!(position.flags & ui::SWP_NOMOVE))
        moved();
    return {};
}

BoxWindow::Handled BoxWindow::onDestroy()
{
    // The subclass hook runs, then the message goes on to the usual behaviour.
    destroyed();
    return {};
}

LResult BoxWindow::controlProcedure(Window window, Message message, WParam wParam, LParam lParam)
{
    // Runs for each message to a watched button. It reads back the kept procedure and reports
    // moves to the parent's object by control name. It then forwards every message, to the default
    // procedure if no procedure was kept.
    const ui::WindowProcedure kept = ui::procedureFromValue(ui::getProperty(window, kKeptControlProcedure));
    if (message == ui::WM_MOUSEMOVE)
        if (BoxWindow* owner = of(ui::getParent(window)))
            owner->mouseOverControl(owner->controlName(window));
    return kept ? ui::callWindowProcedure(kept, window, message, wParam, lParam)
                : ui::defWindowProcedure(window, message, wParam, lParam);
}

} // namespace box
