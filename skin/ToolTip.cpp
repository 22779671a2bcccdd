/*
 * Keeps one tooltip window shared by all PngControls, held in a function-local static and created
 * again when the stored handle is no longer a window. The first SetToolTip call on a control
 * registers it as a tool and marks it with a property; later calls only replace its text.
 */
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/LoadDialog.h"
#include "skin/PngControl.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;

namespace {

// The maximum width sent with TTM_SETMAXTIPWIDTH; setting one lets long tips wrap onto several
// lines.
constexpr LParam kMaxTipWidth = 1024;

Window& sharedToolTip()
{
    static Window window;
    return window;
}

// The shared tooltip window, made on first use and again if it went away with its desktop.
Window ensureToolTipWindow()
{
    Window& tip = sharedToolTip();
    if (ui::isWindow(tip))
        return tip;
    tip = ui::createWindow(ui::WS_EX_TOPMOST, ui::kTooltipClass, "", 0, 0, 0, 0, 0);
    if (tip)
        ui::sendMessage(tip, ui::TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    return tip;
}

} // namespace

// Returns the stored handle without creating a window, so it may be empty or stale before the
// first SetToolTip.
Window ToolTipWindow() { return sharedToolTip(); }

void PngControl::SetToolTip(const base::Text& text, bool notCentred) const
{
    const Window tip = ensureToolTipWindow();
    ui::ToolInfo tool;
    tool.window = m_window;
    tool.id = 0;
    tool.text = text;
    // Once the tool is added, only its text changes: the flags and rectangle from the first call
    // stay, so a later notCentred has no effect.
    if (GetProperty(kToolTipsProperty) != 0) {
        ui::sendMessage(tip, ui::TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LParam>(&tool));
        return;
    }
    SetProperty(kToolTipsProperty, 1);
    tool.flags = ui::TTF_SUBCLASS | (notCentred ? 0 : ui::TTF_CENTERTIP);
    // The tool covers the client rectangle as it is when the tool is added.
    tool.rect = ui::getClientRect(m_window);
    ui::sendMessage(tip, ui::TTM_ADDTOOLA, 0, reinterpret_cast<LParam>(&tool));
}

} // namespace skin
