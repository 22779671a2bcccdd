// The worker type: jobs off the UI thread, changes posted back, stop requests, joining.
#include "UiFixture.h"

#include "platform/ui/Worker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Runs the desktop's pending work until `done` holds or five seconds pass.
template<typename Predicate>
bool pumpUntil(ui::Desktop& desktop, Predicate done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        desktop.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A job that waits until its stop is requested, as a blocked job would.
void waitForStop(const ui::Worker::Context& context)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait(lock, context.stopToken(), [] { return false; });
}

} // namespace

using WorkerTest = UiTest;

TEST_F(WorkerTest, JobRunsOffTheUiThreadAndItsChangesRunOnIt)
{
    const ui::Window top = topLevel();
    std::thread::id jobThread;
    std::thread::id changeThread;
    ui::Worker worker([&](const ui::Worker::Context& context) {
        jobThread = std::this_thread::get_id();
        context.post([&] {
            changeThread = std::this_thread::get_id();
            ui::setWindowText(top, "done");
        });
    });

    ASSERT_TRUE(pumpUntil(desktop, [&] { return ui::getWindowText(top) == "done"; }));
    EXPECT_NE(jobThread, std::this_thread::get_id());
    EXPECT_EQ(changeThread, std::this_thread::get_id());
    EXPECT_TRUE(pumpUntil(desktop, [&] { return !worker.isRunning(); }));
}

TEST_F(WorkerTest, ChangesOfAWorkerGoneBeforeTheyRunAreDropped)
{
    bool ran = false;
    {
        ui::Worker worker([&](const ui::Worker::Context& context) { context.post([&] { ran = true; }); });
        worker.stopAndJoin();
        EXPECT_TRUE(desktop.hasPosted());
    }
    desktop.runPending();
    EXPECT_FALSE(ran);
}

TEST_F(WorkerTest, StopRequestEndsAWaitingJobAndRestartReplacesIt)
{
    ui::Worker worker(waitForStop);
    EXPECT_TRUE(worker.isRunning());
    worker.requestStop();
    EXPECT_TRUE(pumpUntil(desktop, [&] { return !worker.isRunning(); }));

    int runs = 0;
    worker.start(waitForStop);
    worker.start([&](const ui::Worker::Context& context) { context.post([&] { ++runs; }); });
    EXPECT_TRUE(pumpUntil(desktop, [&] { return runs == 1; }));
}

// Its own desktop, as the fixture's must stay current for the other tests.
TEST(WorkerDesktopTest, BackgroundJobsAreStoppedAndJoinedWhenTheDesktopCloses)
{
    std::atomic<bool> finished { false };
    {
        HeadlessPresenter screen;
        ui::Desktop desktop { screen };
        EXPECT_TRUE(ui::runInBackground([&](const ui::Worker::Context& context) {
            waitForStop(context);
            finished = true;
        }));
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ui::runInBackground([](const ui::Worker::Context&) { }));
}
