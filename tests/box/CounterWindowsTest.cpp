// The counter panel signed in: the timers' reads on the virtual clock, the reminders, the clicks.
#include "AccountBox.h"
#include "box/windows/CounterPanel.h"

namespace {

using box::CountLine;

class CounterWindows : public boxtest::AccountBox {
protected:
    void SetUp() override
    {
        AccountBox::SetUp();
        startBox();
        setCounters("status=0&followers=0&comments=0&dm=0&mentions=0&new_status=0");
        signInWithStandinPair();
        clearNotice();
    }

    void setCounters(const std::string& query) const { get("/standin/microblog/counters?" + query); }
    // A reference dynamic_cast throws std::bad_cast if the named window is not a CounterPanel.
    box::CounterPanel& panel() { return dynamic_cast<box::CounterPanel&>(window("CounterPanel")); }
    const box::CounterBoard& board() { return panel().board(); }
    base::Text shown(int line) { return window("CounterPanel").controlText("数量" + std::to_string(line)); }

    // One reminder period on the virtual clock and its read back from the stand-in.
    void reminderTick(unsigned periodMs = box::kReminderPeriodMs)
    {
        // First the virtual clock fires the timer, then the wait lets the fetch finish, then
        // settle lets the panel apply the answer. Checking before the wait would still see the old
        // counts.
        screen.advance(periodMs);
        ASSERT_TRUE(waitFor([this] { return !panel().fetching(); }));
        screen.settle();
    }

    void turnRemindersOff()
    {
        // Writes message=0 to config.ini and rebuilds the settings from it, so the panel sees
        // reminders turned off.
        box::IniFile config(folder() + "/config.ini");
        ASSERT_TRUE(config.write("config", "message", "0"));
        shell->state().settings.emplace(config, platform::desktop::StartAtLogin(folder() + "/autostart"), folder());
    }

    base::Text followersNotice(const char* n) const
    {
        // 16 spaces, the followers text, then 11 spaces, the same padding CountersTest expects.
        return base::Text(16, ' ') + "增加"_gbk + n + "位新粉丝"_gbk + base::Text(11, ' ');
    }
};

TEST_F(CounterWindows, ASteadyCountRemindsOnceAndAgainAfterItsClick)
{
    setCounters("followers=3&comments=0&dm=0&mentions=0");
    // The first reminder needs kReminderFirstMs; later ticks use the normal period.
    reminderTick(box::kReminderFirstMs);
    EXPECT_EQ(shown(2), "3");
    EXPECT_EQ(board().colour(CountLine::Followers), box::kCountRed);
    EXPECT_EQ(notice(), followersNotice("3"));

    clearNotice();
    reminderTick();
    EXPECT_EQ(notice(), "") << "the same 3 is not told again";

    // Clicking the count opens the fans page and puts the line back to 0 and white.
    pressControl("CounterPanel", "数量2");
    ASSERT_EQ(screen.browserOpens().size(), 1U);
    EXPECT_EQ(screen.browserOpens().back(), std::string(kMicroblogSite) + "/1000001/fans");
    EXPECT_EQ(shown(2), "0");
    EXPECT_EQ(board().colour(CountLine::Followers), box::kCountWhite);
    reminderTick();
    EXPECT_EQ(notice(), followersNotice("3")) << "after a click the same count is news again";

    setCounters("followers=2");
    clearNotice();
    reminderTick();
    EXPECT_EQ(notice(), followersNotice("2")) << "a drop is told too";
}

TEST_F(CounterWindows, RemindersOffStillRefreshTheCounts)
{
    turnRemindersOff();
    setCounters("followers=4&comments=5&dm=6&mentions=7");
    reminderTick(box::kReminderFirstMs);
    EXPECT_EQ(shown(2), "4");
    EXPECT_EQ(shown(5), "7");
    EXPECT_EQ(notice(), "");
}

TEST_F(CounterWindows, EachLineOpensItsPageWhenItHasNews)
{
    setCounters("status=9&new_status=1&followers=1&comments=2&dm=3&mentions=4");
    screen.advance(box::kPollPeriodMs); // the poll tick reads the status count, the reminder ticks the rest
    ASSERT_TRUE(waitFor([this] { return !panel().fetching(); }));
    screen.settle();
    ASSERT_EQ(board().count(CountLine::Status), "9");
    ASSERT_EQ(board().count(CountLine::Mentions), "4");
    const std::string site = kMicroblogSite;
    // Status, comments and mentions are pressed through their 编辑框 controls; followers and messages
    // through their 数量 controls.
    const std::pair<const char*, std::string> lines[] = {
        { "编辑框1", site + "/1000001" },
        { "数量2", site + "/1000001/fans" },
        { "编辑框3", site + "/comments" },
        { "数量4", site + "/messages" },
        { "编辑框5", site + "/atme" },
    };
    for (const auto& [control, page] : lines) {
        const auto opened = screen.browserOpens().size();
        pressControl("CounterPanel", control);
        ASSERT_EQ(screen.browserOpens().size(), opened + 1) << control;
        EXPECT_EQ(screen.browserOpens().back(), page);
    }
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(shown(line), "0");

    const auto opened = screen.browserOpens().size();
    // The loop has just put messages back to 0, so pressing it again must open nothing.
    pressControl("CounterPanel", "数量3");
    EXPECT_EQ(screen.browserOpens().size(), opened) << "a count at 0 opens nothing";
}

TEST_F(CounterWindows, SignOutPutsTheCountsBackAndStopsTheTimers)
{
    setCounters("followers=3&comments=1&dm=0&mentions=0");
    reminderTick(box::kReminderFirstMs);
    ASSERT_EQ(shown(2), "3");
    // The account strip's first button signs out.
    clickButton("AccountStrip", "按钮1");
    EXPECT_EQ(shown(2), "0");
    clearNotice();
    // Raising followers after the sign-out checks that the reminder timer has stopped, not just
    // that the display was reset.
    setCounters("followers=8");
    reminderTick();
    EXPECT_EQ(shown(2), "0") << "no reads after the sign-out";
    EXPECT_EQ(notice(), "");
}

} // namespace
