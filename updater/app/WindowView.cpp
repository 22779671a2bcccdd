/*
 * Echoes each view call on the console and posts the window change to the UI thread, which alone
 * touches the window. Progress redraws are limited to one per 250 ms.
 */
#include "updater/app/WindowView.h"

#include "platform/clock/Clock.h"
#include "platform/ui/Messaging.h"
#include "updater/app/UpdateWindow.h"

namespace updater {

namespace {

// The shortest time between two progress redraws.
constexpr std::uint64_t kProgressPeriodMs = 250;

} // namespace

void WindowView::showWindow()
{
    platform::ui::postWork([&window = m_window] { window.show(); });
}

void WindowView::setStatus(const base::Text& text)
{
    m_console.setStatus(text);
    platform::ui::postWork([&window = m_window, text] { window.setStatus(text); });
}

void WindowView::setProgress(unsigned percent)
{
    m_console.setProgress(percent);
    std::uint64_t now = platform::clock::tickMs();
    // 100 percent always passes, so the bar ends full; the first report passes because the tick is
    // still zero.
    if (percent < 100 && m_lastProgressTick != 0 && now - m_lastProgressTick < kProgressPeriodMs)
        return;
    m_lastProgressTick = now;
    platform::ui::postWork([&window = m_window, percent] { window.setProgress(percent); });
}

} // namespace updater
