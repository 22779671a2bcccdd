/*
 * Holds messages and work posted to the UI thread behind one mutex, so any thread may push while
 * the UI thread drains the whole backlog at once with takeAll. A process-wide slot records the
 * running desktop's queue and its wake function; setCurrentPostQueue installs or clears both
 * together, and wakeCurrentDesktop calls the wake under that slot's lock.
 */
#include "platform/ui/PostQueue.h"

namespace platform::ui {

bool PostQueue::push(Item item)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_items.push_back(std::move(item));
    return true;
}

std::vector<PostQueue::Item> PostQueue::takeAll()
{
    std::lock_guard lock(m_mutex);
    // Items are moved out oldest first and the deque emptied under the same lock, so a concurrent
    // push lands either in this batch or in the next one, never in neither.
    std::vector<Item> items(std::make_move_iterator(m_items.begin()), std::make_move_iterator(m_items.end()));
    m_items.clear();
    return items;
}

bool PostQueue::isEmpty() const
{
    std::lock_guard lock(m_mutex);
    return m_items.empty();
}

void PostQueue::close()
{
    std::lock_guard lock(m_mutex);
    // Clearing here drops anything still queued, and the flag makes every later push return false.
    m_closed = true;
    m_items.clear();
}

namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<PostQueue> queue;
    std::function<void()> wake;
};

Current& current()
{
    // One shared instance, built on first use.
    static Current instance;
    return instance;
}

} // namespace

std::shared_ptr<PostQueue> currentPostQueue()
{
    std::lock_guard lock(current().mutex);
    return current().queue;
}

void setCurrentPostQueue(std::shared_ptr<PostQueue> queue, std::function<void()> wake)
{
    std::lock_guard lock(current().mutex);
    current().queue = std::move(queue);
    current().wake = std::move(wake);
}

void wakeCurrentDesktop()
{
    // Held while waking so the desktop cannot be torn down under the call.
    std::lock_guard lock(current().mutex);
    if (current().wake)
        current().wake();
}

} // namespace platform::ui
