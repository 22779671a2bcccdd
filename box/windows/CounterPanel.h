#pragma once
// The five microblog counts under the bar's buttons; they start at "0". Signed in, its timers
// fetch the counts on workers (a slow service never holds up the bar), show them in their colours,
// post the reminders and refresh the account card; a click on a line opens its page.
#include "box/counters/CounterBoard.h"
#include "box/windows/BoxWindow.h"
#include "platform/ui/Worker.h"

namespace box {

class CounterPanel final : public BoxWindow {
public:
    // The timers, on this window (时钟4, 时钟2 and 时钟5 of the bar's template).
    static constexpr std::uintptr_t kReminderTimer = 2;
    static constexpr std::uintptr_t kPollTimer = 4;
    static constexpr std::uintptr_t kTimelineTimer = 5;

    using BoxWindow::BoxWindow;
    ~CounterPanel() override;

    // The sign-in's first read of the counts.
    void applyInitialRead(const CounterRecord& record);
    // After a sign-in: the reminder tick in a second, the poll tick in a minute.
    void startTimers();
    // Stops the timers; every count back to "0" in white.
    void signOut();
    const CounterBoard& board() const { return m_board; }
    // A timer's fetch is still on its way (its counts are not shown yet).
    bool fetching() const;

private:
    void created() override;
    void timer(std::uintptr_t id) override;
    void controlPressed(std::string_view control) override;

    void pollTick();
    void reminderTick();
    void timelineTick();
    void showCounts();
    void startTimer(CounterTimer timer, unsigned periodMs);
    void stopTimer(CounterTimer timer);

    CounterBoard m_board;
    platform::ui::Worker m_pollWorker;
    platform::ui::Worker m_reminderWorker;
    platform::ui::Worker m_timelineWorker;
};

} // namespace box
