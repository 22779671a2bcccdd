// The tooltip class: one pop-up window serving many tools; it shows a tool's text after the mouse
// rests on the tool and hides when the mouse leaves it or presses.
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <vector>

namespace platform::ui {

namespace {

// Each tooltip window keeps a TooltipState with its tools, the control waiting on the show timer
// (pendingTool) and the control whose tip is up (shownTool). Controls pass their mouse messages to
// relayToTooltip, which walks every registered tooltip. A mouse move onto a registered tool starts
// an internal one-shot timer, and any other message hides the tip. When the timer fires, showFor
// measures the text, places the window and shows it without activation. tooltipProcedure registers
// the window on WM_CREATE, keeps the tool list through the TTM_ messages and paints the framed
// text.
constexpr std::uintptr_t kShowTimer = 1;
// How long the mouse must stay on a tool before its tip appears; it is counted from the first move
// onto the tool, not from the latest.
constexpr unsigned kShowDelayMs = 500;
// Space on each side of the text, so a tip is 8 px wider and taller than its text.
constexpr int kPadding = 4;

// maxWidth starts at 1024 and returns to 1024 when TTM_SETMAXTIPWIDTH gets a value of zero or
// less.
struct TooltipState : ControlData {
    std::vector<ToolInfo> tools;
    int maxWidth { 1024 };
    bool active { true };
    Window pendingTool;
    Window shownTool;
};

// Null when the handle no longer names a window; every caller checks for this before using the
// state.
TooltipState* stateOf(Window tooltip)
{
    WindowObject* object = findWindow(tooltip);
    return object ? &controlData<TooltipState>(*object) : nullptr;
}

// Every live tooltip window; a handle is never reused, so stale entries just drop out.
std::vector<Window>& tooltipWindows()
{
    static std::vector<Window> windows;
    return windows;
}

// Matches on the control alone and ignores the tool id, so when several tools share a control the
// first one added is used.
const ToolInfo* toolFor(const TooltipState& state, Window control)
{
    auto found = std::find_if(state.tools.begin(), state.tools.end(), [&](const ToolInfo& tool) { return tool.window == control; });
    return found == state.tools.end() ? nullptr : &*found;
}

// Clears both tools as well as stopping the timer, so a show that is still waiting can never fire
// after a hide.
void hide(Window tooltip, TooltipState& state)
{
    state.pendingTool = {};
    state.shownTool = {};
    if (WindowManager* manager = currentManager())
        manager->timers().stop(tooltip, kShowTimer, true);
    showWindow(tooltip, SW_HIDE);
}

// Returns without showing anything when the control has no tool, is hidden, or has empty text. For
// text measuring 100×14 the tip is 108×22, and its width is cut to maxWidth.
void showFor(Window tooltip, Window control)
{
    TooltipState* state = stateOf(tooltip);
    const ToolInfo* tool = state ? toolFor(*state, control) : nullptr;
    if (!tool || !isWindowVisible(control) || tool->text.empty())
        return;
    const gfx::Point size = gfx::Painter::measureText(drawingText(tool->text), drawingFont(tooltip));
    const int width = std::min(size.x + 2 * kPadding, state->maxWidth);
    const int height = size.y + 2 * kPadding;
    const Rect control_ = getWindowRect(control);
    const Point cursor = getCursorPos();
    // By default the tip sits at the cursor's x, 2 px below the control.
    Point at { cursor.x, control_.bottom + 2 };
    // Centred under the control instead: with the control at left 50, width 200 and a tip 108
    // wide, x = 50 + 46 = 96.
    if (tool->flags & TTF_CENTERTIP)
        at.x = control_.left + (control_.width() - width) / 2;
    // Kept on the screen so a tip near the edge stays readable.
    const Size screen = screenSize();
    // With a screen 800 wide and a tip 108 wide, x stays in [0, 692]. The max with 0 keeps the
    // upper bound from falling below the lower one when the tip is wider than the screen.
    at.x = std::clamp(at.x, 0, std::max(screen.width - width, 0));
    // A tip that would run past the bottom of the screen flips above the control; the top edge is
    // not checked.
    if (at.y + height > screen.height)
        at.y = control_.top - height - 2;
    setWindowText(tooltip, tool->text);
    // Set before showing, so an addOrUpdate for this control redraws the tip already on screen.
    state->shownTool = control;
    setWindowPos(tooltip, ZOrder::TopMost, at.x, at.y, width, height, SWP_NOACTIVATE);
    showWindow(tooltip, SW_SHOWNA);
    invalidateRect(tooltip, nullptr, true);
}

// Tools are matched on (window, id). An update changes only the text, an add replaces the whole
// record, and an update of an unknown tool does nothing. If the changed tool's control is showing,
// the tip is rebuilt at once.
void addOrUpdate(Window tooltip, TooltipState& state, const ToolInfo& tool, bool add)
{
    auto found = std::find_if(state.tools.begin(), state.tools.end(), [&](const ToolInfo& t) {
        return t.window == tool.window && t.id == tool.id;
    });
    if (found != state.tools.end()) {
        found->text = tool.text;
        if (add)
            *found = tool;
    } else if (add) {
        state.tools.push_back(tool);
    }
    if (state.shownTool == tool.window)
        showFor(tooltip, tool.window);
}

} // namespace

void relayToTooltip(Window control, Message message, LParam)
{
    auto& windows = tooltipWindows();
    // Handles are never reused, so dropping those that no longer name a window leaves only live
    // tooltips.
    std::erase_if(windows, [](Window window) { return !findWindow(window); });
    // The loop walks a copy, so changes to the registry while messages are sent do not disturb it.
    const std::vector<Window> current = windows;
    for (Window tooltip : current) {
        TooltipState* state = stateOf(tooltip);
        if (!state)
            continue;
        const bool overTool = state->active && toolFor(*state, control) != nullptr;
        // Any message other than a move, or a move over a control with no tool here or while
        // inactive, takes the tip down.
        if (message != WM_MOUSEMOVE || !overTool) {
            if (state->shownTool || state->pendingTool)
                hide(tooltip, *state);
            continue;
        }
        // Further moves over the same control change nothing, so the timer is not restarted on
        // every move.
        if (state->shownTool == control || state->pendingTool == control)
            continue;
        if (state->shownTool)
            hide(tooltip, *state);
        state->pendingTool = control;
        WindowManager* manager = currentManager();
        // The queue reschedules a fired timer for its next period, so the callback stops it at
        // once to fire only one time. It clears pendingTool before calling showFor.
        manager->timers().start(tooltip, kShowTimer, true, kShowDelayMs, manager->now(),
            [](Window window, Message, std::uintptr_t, std::uint32_t) {
                TooltipState* pending = stateOf(window);
                if (WindowManager* owner = currentManager())
                    owner->timers().stop(window, kShowTimer, true);
                if (!pending || !pending->pendingTool)
                    return;
                const Window tool = pending->pendingTool;
                pending->pendingTool = {};
                showFor(window, tool);
            });
    }
}

// Answers 0 to every message once the window's state is gone.
LResult tooltipProcedure(Window tooltip, Message message, WParam wParam, LParam lParam)
{
    TooltipState* state = stateOf(tooltip);
    if (!state)
        return 0;
    switch (message) {
    case WM_CREATE: {
        // Registration is what lets relayToTooltip reach this tooltip.
        tooltipWindows().push_back(tooltip);
        // A tip never takes the keyboard and has no task-bar entry.
        setWindowExStyle(tooltip, getWindowExStyle(tooltip) | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
        return 0;
    }
    case TTM_ADDTOOLA:
    case TTM_UPDATETIPTEXTA:
        // A null record is ignored, but the message still answers 1.
        if (lParam)
            addOrUpdate(tooltip, *state, *reinterpret_cast<const ToolInfo*>(lParam), message == TTM_ADDTOOLA);
        return 1;
    case TTM_DELTOOLA:
        if (lParam) {
            const auto* tool = reinterpret_cast<const ToolInfo*>(lParam);
            // The tip is hidden when the deleted tool's control is showing, even if another tool
            // for that control remains.
            std::erase_if(state->tools, [&](const ToolInfo& t) { return t.window == tool->window && t.id == tool->id; });
            if (state->shownTool == tool->window)
                hide(tooltip, *state);
        }
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        const int previous = state->maxWidth;
        // Returns the old width, so a caller can put it back later.
        state->maxWidth = lParam > 0 ? static_cast<int>(lParam) : 1024;
        return previous;
    }
    case TTM_ACTIVATE:
        state->active = wParam != 0;
        if (!state->active)
            hide(tooltip, *state);
        return 0;
    case TTM_POP:
        hide(tooltip, *state);
        return 0;
    case WM_NCHITTEST:
        // The mouse passes through the tip to the window beneath, so the tip does not take the
        // hover from the control.
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        return eraseWithControlColour(tooltip, WM_NULL, wParam, 0xE1FFFF);
    case WM_PAINT: {
        PaintScope scope(tooltip);
        CanvasPainter painter(scope.canvas());
        if (painter.isReady()) {
            const Rect client = getClientRect(tooltip);
            painter.painter().frameRect(client.toGfx(), 0xFF767676);
            painter.painter().drawText(drawingText(getWindowText(tooltip)),
                gfx::RectF(kPadding, 0, client.width() - 2 * kPadding, client.height()), drawingFont(tooltip), 0xFF000000);
        }
        return 0;
    }
    default:
        return defWindowProcedure(tooltip, message, wParam, lParam);
    }
}

} // namespace platform::ui
