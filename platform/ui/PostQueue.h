#pragma once
// Messages and work waiting for the UI thread; the only part of the layer other threads touch (internal).
#include "platform/ui/Types.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::ui {

class PostQueue {
public:
    struct Item {
        Window window;
        Message message { 0 };
        WParam wParam { 0 };
        LParam lParam { 0 };
        std::function<void()> work; // set for posted work, empty for a message
    };

    // Adds an item; false once the queue is closed. Any thread.
    bool push(Item item);
    // Everything queued so far, oldest first.
    std::vector<Item> takeAll();
    bool isEmpty() const;
    // Refuses later pushes (the desktop is going away).
    void close();

private:
    mutable std::mutex m_mutex;
    std::deque<Item> m_items;
    bool m_closed { false };
};

// The queue of the running desktop, reachable from any thread; null when none runs.
std::shared_ptr<PostQueue> currentPostQueue();
void setCurrentPostQueue(std::shared_ptr<PostQueue> queue, std::function<void()> wake);
// Wakes the running desktop's loop after a push from any thread.
void wakeCurrentDesktop();

} // namespace platform::ui
