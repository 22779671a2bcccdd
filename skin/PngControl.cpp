/*
 * Wraps one window handle. Attach readies the window to draw over its parent and stores it; each
 * other member forwards a property or message call to that handle.
 */
#include "skin/PngControl.h"

#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;

bool PngControl::Attach(Window window)
{
    if (!ui::isWindow(window))
        return false;
    const Window parent = ui::getParent(window);
    // A parent that is itself a typed control is not subclassed.
    if (parent && !ui::hasProperty(parent, kTypeProperty))
        Subclass(parent, ParentProc);
    // The control is drawn over what its parent painted, so the parent must paint beneath it.
    ModifyStyle(window, ui::WS_CLIPSIBLINGS, 0);
    ModifyExStyle(window, 0, ui::WS_EX_TRANSPARENT);
    if (parent)
        ModifyStyle(parent, ui::WS_CLIPCHILDREN, 0);
    // The handle is set only on success, so a failed Attach keeps whatever handle the object held.
    m_window = window;
    return true;
}

bool PngControl::SetProperty(std::string_view name, std::int32_t value) const
{
    // Returns the setter's success flag; m_window must have been set by the constructor or by
    // Attach.
    return ui::setProperty(m_window, name, value);
}

std::int32_t PngControl::GetProperty(std::string_view name) const { return ui::getProperty(m_window, name); }

void PngControl::Send(Message message, WParam wParam, LParam lParam) const
{
    ui::sendMessage(m_window, message, wParam, lParam);
}

void PngControl::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
    std::optional<int> height, bool noRedraw) const
{
    MoveKeeping(m_window, left, top, width, height, noRedraw);
}

bool PngControl::IsAlive() const { return ui::isWindow(m_window); }

void PngControl::Redraw() const { ui::invalidateRect(m_window, nullptr, false); }

LResult PngControl::SendResult(Message message, WParam wParam, LParam lParam) const
{
    return ui::sendMessage(m_window, message, wParam, lParam);
}

} // namespace skin
