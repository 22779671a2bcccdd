#pragma once
// The layer's state on the UI thread: the window table, classes, queues, input and painting (internal).
#include "platform/ui/Compositor.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/PostQueue.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/TimerQueue.h"
#include "platform/ui/WindowObject.h"
#include "platform/ui/Windows.h"
#include "platform/ui/Worker.h"

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::ui {

class WindowManager {
public:
    explicit WindowManager(Presenter& presenter);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Presenter& presenter() { return m_presenter; }
    std::uint64_t now() const { return m_presenter.nowMs(); }

    bool registerClass(const WindowClass& windowClass);
    const WindowClass* findClass(std::string_view name) const;

    // Null for a stale handle.
    WindowObject* find(Window window);
    Window create(const CreateParams& params);
    bool destroy(Window window);
    // Destroys every window (the desktop is closing).
    void destroyAll();
    LResult send(Window window, Message message, WParam wParam, LParam lParam);

    // Top-levels from the bottom of the stack to the top; topmost ones are kept above the others.
    const std::vector<Window>& stack() const { return m_stack; }
    void raise(WindowObject& topLevel);
    void lower(WindowObject& topLevel);
    // The top-levels `owner` owns, from the bottom of the stack up.
    std::vector<Window> ownedBy(Window owner) const;
    // Topmost itself or through its owner.
    bool isTopMostBand(const WindowObject& topLevel);
    // Moves a window under a new parent, or makes it a top-level when `parent` is null (WindowTree.cpp).
    bool reparent(WindowObject& window, Window parent);

    // Geometry (WindowGeometry.cpp).
    WindowObject& topLevelOf(WindowObject& window);
    // The window's (0, 0) in its top-level's window coordinates.
    Point originInTopLevel(WindowObject& window);
    Rect screenRect(WindowObject& window);
    Point clientOriginOnScreen(WindowObject& window);
    // The part of the window its ancestors let show, in top-level coordinates.
    Rect visibleRectInTopLevel(WindowObject& window);
    bool isVisible(WindowObject& window);
    bool isEnabled(WindowObject& window);
    bool setPosition(WindowObject& window, ZOrder order, Rect rect, std::uint32_t flags);
    bool show(WindowObject& window, int command);
    // Marks a window and what it covers for repainting (erase first).
    void invalidateWindow(WindowObject& window);
    TopLevelInfo topLevelInfo(WindowObject& window);
    // Tells the presenter where each web view in the subtree now shows.
    void placeWebViews(WindowObject& window);

    TimerQueue& timers() { return m_timers; }
    PostQueue& posts() { return *m_posts; }
    std::shared_ptr<PostQueue> sharedPosts() { return m_posts; }
    InputRouter& input() { return m_input; }
    KeyboardFocus& keyboard() { return m_keyboard; }
    Compositor& compositor() { return m_compositor; }
    base::Text& clipboard() { return m_clipboard; }

    // A worker the desktop owns until it closes (runInBackground); finished ones are let go here.
    void startBackgroundWorker(Worker::Job job);
    // Stops and joins every worker the desktop owns.
    void joinBackgroundWorkers();

    // Posted messages and work, due timers, paints, then the flush to the presenter.
    void runPending();
    // After an event from outside (input, the desktop's requests): wakes resting timers, then
    // paints and flushes.
    void flush();
    // Tells the presenter when the next timer is due.
    void scheduleWake();

private:
    void recalculateClient(WindowObject& window);
    // Whether anything was delivered.
    bool deliverPosted();
    void fireDueTimers();
    void forget(WindowObject& window);
    void maximize(WindowObject& window);
    void restore(WindowObject& window);
    void setVisibleBit(WindowObject& window, bool visible);
    void showOwned(WindowObject& owner);

    Presenter& m_presenter;
    std::map<std::string, WindowClass, std::less<>> m_classes;
    std::unordered_map<std::uint32_t, std::unique_ptr<WindowObject>> m_windows;
    std::vector<Window> m_stack;
    TimerQueue m_timers;
    std::shared_ptr<PostQueue> m_posts;
    InputRouter m_input;
    KeyboardFocus m_keyboard;
    Compositor m_compositor;
    base::Text m_clipboard;
    std::vector<std::unique_ptr<Worker>> m_backgroundWorkers;
    bool m_running { false };
};

} // namespace platform::ui
