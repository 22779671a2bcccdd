/*
 * Posting sets the text, hides the bubble and restarts a one-second timer; each tick shows the
 * bubble, and the kTicksShown-th tick hides it and stops the timer.
 */
#include "box/windows/NoticeBubble.h"

#include "box/shell/BoxShell.h"
#include "platform/ui/Messaging.h"

namespace box {

namespace ui = platform::ui;

void NoticeBubble::post(const base::Text& text)
{
    setControlText("编辑框1", text);
    hide();
    // Killing the timer first drops any pending tick, so a second notice restarts the count from
    // zero.
    ui::killTimer(handle(), kNoticeTimer);
    shell().state().noticeTicks = 0;
    ui::setTimer(handle(), kNoticeTimer, kTickMs);
}

void NoticeBubble::timer(std::uintptr_t id)
{
    if (id != kNoticeTimer)
        return;
    int& ticks = shell().state().noticeTicks;
    ++ticks;
    show();
    if (ticks >= kTicksShown) {
        ui::killTimer(handle(), kNoticeTimer);
        ticks = 0;
        hide();
    }
}

} // namespace box
