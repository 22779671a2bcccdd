/*
 * Runs each job on its own std::jthread and gives it a Context holding the stop token and a shared
 * "alive" flag. Every change posted through the Context checks that flag on the UI thread before
 * running, so stopping or destroying the Worker makes its pending changes do nothing. A second
 * shared flag records when the job has returned, for isRunning. start always stops and joins any
 * earlier thread before it makes new flags.
 */
#include "platform/ui/Worker.h"

#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

Worker::Context::Context(std::stop_token stop, std::shared_ptr<const std::atomic<bool>> alive)
    : m_stop(std::move(stop))
    , m_alive(std::move(alive))
{
}

bool Worker::Context::post(std::function<void()> change) const
{
    // The lambda holds its own shared_ptr to the flag, so the flag is still valid when the change
    // runs after the Worker is gone.
    return postWork([alive = m_alive, change = std::move(change)] {
        if (alive->load())
            change();
    });
}

Worker::Worker(Job job)
{
    start(std::move(job));
}

Worker::~Worker()
{
    stopAndJoin();
}

void Worker::start(Job job)
{
    stopAndJoin();
    // Each start makes new flags, so changes queued by an earlier job keep seeing that job's flag,
    // which is already false.
    m_alive = std::make_shared<std::atomic<bool>>(true);
    m_finished = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::jthread([job = std::move(job), alive = m_alive, finished = m_finished](std::stop_token stop) {
        job(Context(std::move(stop), alive));
        // Set only after the job returns, so isRunning stays true for the job's whole run.
        finished->store(true);
    });
}

void Worker::requestStop()
{
    m_thread.request_stop();
}

void Worker::stopAndJoin()
{
    // The flag is cleared before the join, so changes still queued when the thread ends never run.
    if (m_alive)
        m_alive->store(false);
    m_thread.request_stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool Worker::isRunning() const
{
    // An idle Worker has no flag yet, so this is false.
    return m_thread.joinable() && m_finished && !m_finished->load();
}

bool runInBackground(Worker::Job job)
{
    WindowManager* manager = currentManager();
    if (!manager)
        return false;
    manager->startBackgroundWorker(std::move(job));
    return true;
}

} // namespace platform::ui
