// Destroyed windows and work posted from other threads.
#include "UiFixture.h"

#include <atomic>
#include <thread>

using SafetyTest = UiTest;

TEST_F(SafetyTest, EverythingPendingForADestroyedWindowIsHarmless)
{
    const ui::Window top = topLevel();
    const ui::Window inner = child(top, "Edit", 0, 0, 50, 20);
    // A timer, a posted message, focus, capture, mouse tracking and a pending paint are all left
    // on the child before its parent is destroyed, which ends the child too.
    ui::setTimer(inner, 1, 10);
    ui::postMessage(inner, ui::WM_USER, 0, 0);
    ui::setFocus(inner);
    ui::setCapture(inner);
    ui::trackMouseEvent(inner, ui::TME_LEAVE | ui::TME_HOVER, 10);
    ui::invalidateRect(inner, nullptr, true);
    ui::destroyWindow(top);

    // 100 ms is past both the 10 ms timer and the 10 ms hover time; the input that follows must
    // find no window to reach.
    screen.advance(100);
    screen.moveMouse({ 120, 110 });
    screen.typeText("abc");
    EXPECT_FALSE(ui::getFocus());
    EXPECT_FALSE(ui::getCapture());
    // After destruction a send returns 0, reads return empty values, and calls that change state
    // report false.
    EXPECT_EQ(ui::sendMessage(inner, ui::WM_USER), 0);
    EXPECT_TRUE(ui::getWindowText(inner).empty());
    EXPECT_EQ(ui::getWindowRect(inner), ui::Rect {});
    EXPECT_FALSE(ui::showWindow(inner, ui::SW_SHOW));
    EXPECT_FALSE(ui::invalidateRect(inner, nullptr, true));
}

TEST_F(SafetyTest, WorkPostedFromManyThreadsRunsOnTheUiThreadInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // Taken on the test thread, which later runs settle, so each job can check where it ran.
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offThread { 0 };
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                ui::postWork([&, t, i] {
                    if (std::this_thread::get_id() != uiThread)
                        ++offThread;
                    // Only thread t's jobs append to seen[t], so is_sorted shows that each
                    // thread's jobs ran in the order it posted them.
                    seen[t].push_back(i);
                });
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    screen.settle();
    EXPECT_EQ(offThread.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end()));
    }
}

TEST(SafetyWithoutDesktop, PostingWithNoDesktopIsRefusedAndCallsDoNothing)
{
    // Plain TEST with no Desktop: posting is refused, creation fails, and reads return zero.
    EXPECT_FALSE(ui::postWork([] {}));
    EXPECT_FALSE(ui::postMessage(ui::Window { 5 }, ui::WM_USER));
    EXPECT_FALSE(ui::createWindow(0, "Frame", "", ui::WS_POPUP, 0, 0, 10, 10));
    EXPECT_EQ(ui::getProperty(ui::Window { 5 }, "x"), 0);
    EXPECT_EQ(ui::tickCount(), 0u);
}

TEST(SafetyWithoutDesktop, WorkPostedAfterTheDesktopEndedIsDropped)
{
    HeadlessPresenter screen;
    std::atomic<bool> ran { false };
    {
        ui::Desktop desktop(screen);
        EXPECT_TRUE(ui::createWindow(0, "Frame", "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 10, 10));
    }
    // Posted from another thread after the Desktop's scope ended: the post must fail, the job must
    // never run, and the presenter must be left with no windows.
    std::thread late([&] { EXPECT_FALSE(ui::postWork([&] { ran = true; })); });
    late.join();
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(screen.stackingOrder().empty());
}
