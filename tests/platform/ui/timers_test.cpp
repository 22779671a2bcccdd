// Timers on the virtual clock.
#include "UiFixture.h"
#include "platform/ui/TimerQueue.h"

#include <string>

using TimersTest = UiTest;

TEST_F(TimersTest, TimersFireInDueOrderAtTheirOwnTimes)
{
    const ui::Window top = topLevel();
    std::vector<std::string> fired;
    // Makes a callback that logs "name@tick", where the tick is the virtual time passed to it.
    auto record = [&](const char* name) {
        return [&fired, name](ui::Window, ui::Message message, std::uintptr_t, std::uint32_t tick) {
            EXPECT_EQ(message, ui::WM_TIMER);
            fired.push_back(std::string(name) + "@" + std::to_string(tick));
        };
    };
    ui::setTimer(top, 1, 100, record("a"));
    ui::setTimer(top, 2, 250, record("b"));
    ui::setTimer(top, 3, 100, record("c")); // same period, started later: fires after "a"
    screen.advance(300);
    // At 100, 200 and 300, a fires before c because it was started first, and b's 250 falls in
    // between.
    EXPECT_EQ(fired, (std::vector<std::string> { "a@100", "c@100", "a@200", "c@200", "b@250", "a@300", "c@300" }));
}

TEST_F(TimersTest, WithoutCallbackTheWindowGetsWmTimerAndRestartOrKillChangesTheSchedule)
{
    const ui::Window top = topLevel();
    receivedLog().clear();
    // With a window given, setTimer returns the caller's id.
    EXPECT_EQ(ui::setTimer(top, 64, 500), 64u);
    // 499 ms is one short of the period, so the first WM_TIMER comes exactly at 500.
    screen.advance(499);
    EXPECT_TRUE(received(ui::WM_TIMER).empty());
    screen.advance(1);
    ASSERT_EQ(received(ui::WM_TIMER).size(), 1u);
    EXPECT_EQ(received(ui::WM_TIMER)[0].wParam, 64u);

    // Setting the same id again starts its period afresh.
    screen.advance(400);
    // Re-set at 900, so the next firing is due at 1400 rather than 1000: there is still one at
    // 1300 and two at 1400.
    ui::setTimer(top, 64, 500);
    screen.advance(400);
    EXPECT_EQ(received(ui::WM_TIMER).size(), 1u);
    screen.advance(100);
    EXPECT_EQ(received(ui::WM_TIMER).size(), 2u);

    EXPECT_TRUE(ui::killTimer(top, 64));
    // A second kill of the same id fails, and 2000 more ms bring no further messages.
    EXPECT_FALSE(ui::killTimer(top, 64));
    screen.advance(2000);
    EXPECT_EQ(received(ui::WM_TIMER).size(), 2u);
}

TEST_F(TimersTest, HandlerThatStopsAndRestartsItselfTicksOncePerPeriod)
{
    const ui::Window top = topLevel();
    int ticks = 0;
    std::function<void(ui::Window, ui::Message, std::uintptr_t, std::uint32_t)> handler;
    // Kills and re-sets its own timer from inside its callback; each re-set starts a new 100 ms
    // period from the current tick, so 1000 ms give exactly 10 ticks.
    handler = [&](ui::Window window, ui::Message, std::uintptr_t id, std::uint32_t) {
        ui::killTimer(window, id);
        ++ticks;
        ui::setTimer(window, id, 100, handler);
    };
    ui::setTimer(top, 5, 100, handler);
    screen.advance(1000);
    EXPECT_EQ(ticks, 10);
}

TEST_F(TimersTest, TimersWithoutWindowGetFreshIdsAndTimersDieWithTheirWindow)
{
    int windowless = 0;
    // With no window and id 0, each call gets a fresh nonzero id.
    const auto first = ui::setTimer({}, 0, 50, [&](ui::Window, ui::Message, std::uintptr_t, std::uint32_t) { ++windowless; });
    const auto second = ui::setTimer({}, 0, 50, [&](ui::Window, ui::Message, std::uintptr_t, std::uint32_t) { ++windowless; });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    const ui::Window top = topLevel();
    int windowed = 0;
    ui::setTimer(top, 1, 50, [&](ui::Window window, ui::Message, std::uintptr_t, std::uint32_t) {
        ++windowed;
        ui::destroyWindow(window); // a handler may end its own window
    });
    // 200 ms at a 50 ms period gives 4 firings per windowless timer, 8 in all, while the windowed
    // timer fires once because its first call destroys its window.
    screen.advance(200);
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(windowless, 8);
    // Setting a timer on the destroyed window returns 0.
    EXPECT_EQ(ui::setTimer(top, 1, 50), 0u);
}

TEST_F(TimersTest, ARestingTimerSleepsUntilSomethingHappensThenFiresOnePeriodLater)
{
    const ui::Window top = topLevel();
    std::vector<std::uint32_t> watched;
    auto watch = [&](ui::Window window, ui::Message, std::uintptr_t id, std::uint32_t tick) {
        watched.push_back(tick);
        // After its first firing, the callback puts its own timer to rest.
        ui::restTimerUntilChange(window, id);
    };
    ui::setTimer(top, 1, 100, watch);
    screen.advance(100);
    screen.advance(5000);
    EXPECT_EQ(watched, (std::vector<std::uint32_t> { 100 }));
    // The only timer is resting, so nothing is due.
    EXPECT_EQ(desktop.nextTimerDue(), std::nullopt) << "nothing to wake the program for";

    const struct {
        const char* what;
        std::function<void()> happen;
    } changes[] = {
        { "input", [&] { screen.moveMouse({ 5, 5 }); } },
        { "the pointer moving elsewhere", [&] { desktop.pointerMayHaveMoved(); } },
        { "posted work", [&] { ui::postWork([] { }); } },
        { "a timer that does not rest", [&] {
             // This timer fires once at 30 and kills itself, so the change is a single firing that
             // does not rest.
             ui::setTimer(top, 2, 30, [](ui::Window window, ui::Message, std::uintptr_t id, std::uint32_t) {
                 ui::killTimer(window, id);
             });
             screen.advance(30);
         } },
    };
    // Each change must wake the resting watcher so it fires exactly 100 ms later, once, and then
    // rests again through its own callback.
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        const std::size_t before = watched.size();
        change.happen();
        screen.advance(99);
        EXPECT_EQ(watched.size(), before);
        screen.advance(1);
        EXPECT_EQ(watched.size(), before + 1);
        screen.advance(5000);
        EXPECT_EQ(watched.size(), before + 1);
    }

    // Two resting watchers do not wake each other, and setting a timer again ends its rest.
    ui::setTimer(top, 3, 100, watch);
    // Timer 3 fires at 100 and rests; its firing must not wake timer 1.
    screen.advance(100);
    const std::size_t rested = watched.size();
    screen.advance(5000);
    EXPECT_EQ(watched.size(), rested);
    // Setting id 1 again ends its rest and starts a new 100 ms period.
    ui::setTimer(top, 1, 100, watch);
    screen.advance(100);
    EXPECT_EQ(watched.size(), rested + 1);
    // Id 99 was never set, so there is nothing to rest.
    EXPECT_FALSE(ui::restTimerUntilChange(top, 99));
}

TEST(TimerWake, TimersOfClosePhasesShareOneWakeUp)
{
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, std::uint64_t>> started; // period and start time of each timer
        std::uint64_t wake;
    };
    // A wake waits for a partner due within a tenth of the period: at 100, a partner due at 107 is
    // 7 off and is waited for, but one at 111 is 11 off and is not; at 3000, a partner due at 3012
    // is not waited for although 12 is under 300, and at 5 the tenth leaves no room for a partner
    // due at 6.
    const Case cases[] = {
        { "one timer wakes at its due", { { 100, 0 } }, 100 },
        { "a partner within a tenth of the period is waited for", { { 100, 0 }, { 100, 7 } }, 107 },
        { "the slack is capped", { { 3000, 0 }, { 100, 2912 } }, 3000 },
        { "a partner further off gets its own wake-up", { { 100, 0 }, { 100, 11 } }, 100 },
        { "a short period leaves no slack", { { 5, 0 }, { 5, 1 } }, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh queue for each case, with no desktop.
        ui::TimerQueue queue;
        std::uintptr_t id = 1;
        for (const auto& [period, start] : c.started)
            queue.start(ui::Window { 1 }, id++, false, period, start, {});
        // nextWake gives the chosen wake time; an empty queue gives nullopt.
        EXPECT_EQ(queue.nextWake(), c.wake);
    }
    EXPECT_EQ(ui::TimerQueue().nextWake(), std::nullopt);
}
