#pragma once
// The one worker type for background jobs: a thread with a stop request that changes windows only
// through work posted to the UI thread, and is joined, never detached.
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

namespace platform::ui {

class Worker {
public:
    // What a running job sees of its worker.
    class Context {
    public:
        // Whether the owner asked the job to stop; a long job checks this between its steps.
        bool stopRequested() const { return m_stop.stop_requested(); }
        const std::stop_token& stopToken() const { return m_stop; }
        // Queues `change` for the UI thread. It runs there only while the Worker still exists, so it
        // may use what the Worker's owner owns. False when no desktop runs (the change is dropped).
        bool post(std::function<void()> change) const;

    private:
        friend class Worker;
        Context(std::stop_token stop, std::shared_ptr<const std::atomic<bool>> alive);

        std::stop_token m_stop;
        std::shared_ptr<const std::atomic<bool>> m_alive;
    };

    using Job = std::function<void(const Context& context)>;

    // An idle worker.
    Worker() = default;
    // A worker running `job` at once.
    explicit Worker(Job job);
    // Asks the job to stop, drops its changes not yet run, and waits for its thread.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs `job` on a fresh thread; a job still running is stopped and joined first, and its
    // changes not yet run are dropped.
    void start(Job job);
    // Asks the running job to stop; it ends when it next looks.
    void requestStop();
    // Requests a stop and waits for the thread; the changes it posted and not yet run are dropped.
    void stopAndJoin();
    // Started, and the job has not returned yet.
    bool isRunning() const;

private:
    std::shared_ptr<std::atomic<bool>> m_alive;
    std::shared_ptr<std::atomic<bool>> m_finished;
    std::jthread m_thread;
};

// Runs `job` on a worker owned by the running desktop, which stops and joins it when it closes
// (after its windows are gone). False when no desktop runs; the job then never starts.
bool runInBackground(Worker::Job job);

} // namespace platform::ui
