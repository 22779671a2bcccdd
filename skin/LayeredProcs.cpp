/*
 * Three procedures keep a layered form's picture in step with its children. FormProc composes the
 * form when it is shown and drops its pixels when it is hidden. The button procedure turns mouse
 * and enable messages into a draw state and recomposes the parent. The edit procedure records
 * focus in the shared LayeredFocus and recomposes after messages that can change the text,
 * selection or focus. The button's new look is composed before its previous procedure runs; the
 * edit's is composed after.
 */
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/LayeredForm.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

// The draw state a message leads to, or nullopt when it leaves the button's look alone.
std::optional<int> nextButtonState(Window window, Message message, WParam wParam)
{
    const int state = ui::getProperty(window, kDrawStateProperty);
    switch (message) {
    case ui::WM_ENABLE:
        return wParam != 0 ? Normal : Disabled;
    case ui::WM_MOUSELEAVE:
        return Normal;
    case ui::WM_MOUSEMOVE:
        // Moves while the button is already Over or Down change nothing, so leave tracking is
        // asked for once per entry: from Normal, the first move requests WM_MOUSELEAVE and gives
        // Over.
        if (state == Over || state == Down)
            return std::nullopt;
        ui::trackMouseEvent(window, ui::TME_LEAVE);
        return Over;
    case ui::WM_LBUTTONDOWN:
        return Down;
    case ui::WM_LBUTTONUP:
        // A release after a press on the button gives Over, as the pointer is still on it; a
        // release with no press before it gives Normal.
        return state == Down ? Over : Normal;
    default:
        return std::nullopt;
    }
}

bool recomposesAfter(Message message)
{
    switch (message) {
    case ui::WM_SETFOCUS:
    case ui::WM_KILLFOCUS:
    case ui::WM_CHAR:
    case ui::WM_IME_CHAR:
    case ui::WM_SETTEXT:
    case ui::WM_KEYDOWN:
    case ui::WM_LBUTTONUP:
    case ui::WM_CUT:
    case ui::WM_PASTE:
        return true;
    default:
        return false;
    }
}

} // namespace

LResult FormProc(Window window, Message message, WParam wParam, LParam lParam)
{
    if (message == ui::WM_NCDESTROY)
        ReleaseOwnedImages(window);
    const LResult result = CallPrevious(window, message, wParam, lParam);
    // After the window's own handling, so what it changes on the way in is in the first picture.
    if (message == ui::WM_SHOWWINDOW) {
        if (wParam != 0) {
            ComposeForm(window, ComposeMode::Present);
        } else {
            ui::releaseLayeredPicture(window);
            // Backgrounds are the biggest pictures, and many forms are shown only now and then.
            gfx::ImageTable::releaseDecoded(ui::getProperty(window, kBackImageProperty));
            // Only this form's saved picture is dropped; one held for another focused form is kept
            // for its caret.
            if (LayeredFocus& focus = layeredFocus(); focus.savedForm == window)
                focus.savedComposite = {};
        }
    }
    return result;
}

LResult LayeredButtonProc(Window window, Message message, WParam wParam, LParam lParam)
{
    if (message == ui::WM_NCDESTROY)
        ReleaseOwnedImages(window);
    if (const std::optional<int> state = nextButtonState(window, message, wParam)) {
        ui::setProperty(window, kDrawStateProperty, *state);
        ComposeForm(ui::getParent(window), ComposeMode::Present);
    }
    return CallPreviousChild(window, message, wParam, lParam);
}

LResult LayeredEditProc(Window window, Message message, WParam wParam, LParam lParam)
{
    LayeredFocus& focus = layeredFocus();
    if (message == ui::WM_NCDESTROY)
        ReleaseOwnedImages(window);
    // Focus is recorded before the previous procedure and the recompose run, so ComposeForm keeps
    // the newly focused form's picture for the caret timer; caretVisible false makes the first
    // tick show the caret.
    if (message == ui::WM_SETFOCUS) {
        focus.caretVisible = false;
        focus.focusedForm = ui::getParent(window);
        focus.focusedEdit = window;
    } else if (message == ui::WM_KILLFOCUS) {
        // With both cleared, CaretTimerProc does nothing and the recompose hands the picture over
        // with no caret.
        focus.focusedEdit = {};
        focus.focusedForm = {};
    }
    const LResult result = CallPreviousChild(window, message, wParam, lParam);
    if (recomposesAfter(message))
        ComposeForm(ui::getParent(window), ComposeMode::Present);
    return result;
}

} // namespace skin
