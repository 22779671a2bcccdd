#include "updater/app/WindowView.h"

#include "platform/ui/Messaging.h"
#include "updater/app/UpdateWindow.h"

namespace updater {

void WindowView::showWindow()
{
    platform::ui::postWork([&window = m_window] { window.show(); });
}

void WindowView::setStatus(const base::Text& text)
{
    m_console.setStatus(text);
    platform::ui::postWork([&window = m_window, text] { window.setStatus(text); });
}

void WindowView::setPercentage(const base::Text& text)
{
    m_console.setPercentage(text);
    platform::ui::postWork([&window = m_window, text] { window.setPercentage(text); });
}

} // namespace updater
