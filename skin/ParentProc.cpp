/*
 * This is the procedure put on the parents of image controls. Button custom-draw goes to
 * PaintButton, and typed edits are repainted when they scroll or change. Control-colour requests
 * for typed controls get no back colour, so those controls draw over the parent.
 */
#include "platform/ui/Messages.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;

namespace {

bool isControlColourMessage(Message message)
{
    return (message >= ui::WM_CTLCOLORMSGBOX && message <= ui::WM_CTLCOLORDLG) || message == ui::WM_CTLCOLORSTATIC;
}

bool isEditRedrawNotification(int code)
{
    return code == ui::EN_VSCROLL || code == ui::EN_HSCROLL || code == ui::EN_CHANGE;
}

} // namespace

LResult ParentProc(Window window, Message message, WParam wParam, LParam lParam)
{
    if (message == ui::WM_NOTIFY) {
        const auto* header = reinterpret_cast<const ui::NotifyHeader*>(lParam);
        if (header && header->code == ui::NM_CUSTOMDRAW && ui::getProperty(header->from, kTypeProperty) == kButtonType)
            PaintButton(header->from);
    } else if (message == ui::WM_COMMAND) {
        const Window control = Window::fromValue(lParam);
        // The notification code is in the high word of wParam, and the repaint erases the
        // background first.
        if (ui::getProperty(control, kTypeProperty) == kEditType && isEditRedrawNotification(ui::hiWord(wParam)))
            ui::invalidateRect(control, nullptr, true);
    } else if (isControlColourMessage(message)) {
        const Window control = Window::fromValue(lParam);
        const int type = ui::getProperty(control, kTypeProperty);
        auto* colours = reinterpret_cast<ui::ControlColour*>(wParam);
        // Controls with no type (0) fall through to the previous procedure; typed ones get 1 back
        // instead of its result.
        if (type != 0 && colours) {
            if (type == kEditType)
                colours->textColour = static_cast<ColorRef>(ui::getProperty(control, kTextColorProperty));
            colours->backColour = ui::kNoColour;
            return 1;
        }
    }
    return CallPrevious(window, message, wParam, lParam);
}

} // namespace skin
