/*
 * Keeps the window table, the class registry and the stack of top-levels, and runs creation,
 * destruction, z-order and each turn of posted work, timers and painting. create builds a
 * WindowObject and links it into its parent's children, or into the stack, compositor and
 * presenter for a top-level. It then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, looking
 * the handle up again after each send because a procedure may destroy the window. destroy and
 * forget undo the same links. runPending delivers posts, fires due timers, paints, and then asks
 * for the next wake.
 */
#include "platform/ui/WindowManager.h"

#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace platform::ui {

namespace {

// Class names match whatever their letter case, as callers spell "Button" or "BUTTON".
std::string classKey(std::string_view name)
{
    // The cast to unsigned char keeps bytes above 127 in tolower's valid range; "Button" and
    // "BUTTON" both become "button".
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

// Handles are unique in the whole process, so one left over from an earlier desktop names nothing.
std::atomic<std::uint32_t> s_nextHandle { 0x10010 };

} // namespace

WindowManager::WindowManager(Presenter& presenter)
    : m_presenter(presenter)
    , m_posts(std::make_shared<PostQueue>())
    , m_input(*this)
    , m_keyboard(*this)
    , m_compositor(*this)
{
    // The built-in classes are in the table from the start, so they can be created without a
    // registerClass call.
    registerBuiltinClasses(*this);
}

WindowManager::~WindowManager() = default;

bool WindowManager::registerClass(const WindowClass& windowClass)
{
    // An empty name is refused; emplace also refuses a name already present in any letter case and
    // keeps the first class.
    if (windowClass.name.empty())
        return false;
    return m_classes.emplace(classKey(windowClass.name), windowClass).second;
}

const WindowClass* WindowManager::findClass(std::string_view name) const
{
    auto found = m_classes.find(classKey(name));
    return found == m_classes.end() ? nullptr : &found->second;
}

WindowObject* WindowManager::find(Window window)
{
    auto found = m_windows.find(window.value);
    return found == m_windows.end() ? nullptr : found->second.get();
}

Window WindowManager::create(const CreateParams& params)
{
    const WindowClass* windowClass = findClass(params.className);
    // An unknown class, or a WS_CHILD window whose parent is stale, yields the null handle and
    // creates nothing.
    if (!windowClass)
        return {};
    const bool child = (params.style & WS_CHILD) != 0;
    if (child && !find(params.parent))
        return {};

    auto object = std::make_unique<WindowObject>();
    WindowObject& window = *object;
    // The counter only grows, so a destroyed window's handle is not handed out again until the
    // 32-bit value wraps.
    window.handle = Window { s_nextHandle++ };
    window.className = windowClass->name;
    window.procedure = windowClass->procedure;
    window.classStyle = windowClass->style;
    window.background = windowClass->background;
    window.cursor = windowClass->cursor;
    // WS_VISIBLE is held back here and applied by show at the end, after WM_CREATE has run.
    window.style = params.style & ~WS_VISIBLE;
    window.exStyle = params.exStyle;
    window.id = params.id;
    window.parent = child ? params.parent : Window {};
    // A top-level given a parent is owned by that parent's top-level: a pop-up created with a
    // button as parent is owned by the button's frame.
    window.owner = !child && find(params.parent) ? topLevelOf(*find(params.parent)).handle : Window {};
    window.maximized = (params.style & WS_MAXIMIZE) != 0;
    // Negative sizes are clamped: a width of -5 gives a zero-width rectangle at the same left and
    // top.
    window.rect = Rect::fromSize(params.bounds.left, params.bounds.top, std::max(params.bounds.width(), 0),
        std::max(params.bounds.height(), 0));
    // Until WM_NCCALCSIZE answers, the client area is the whole window.
    window.client = Rect::fromSize(0, 0, window.rect.width(), window.rect.height());
    window.text = params.text;
    window.restoreRect = window.rect;
    const Window handle = window.handle;
    m_windows.emplace(handle.value, std::move(object));

    if (child) {
        // A new child goes to the bottom of its siblings, so GW_CHILD walks them in creation order.
        auto& siblings = find(params.parent)->children;
        siblings.insert(siblings.begin(), handle);
    } else {
        m_stack.push_back(handle);
        m_compositor.attach(handle, { window.rect.width(), window.rect.height() });
        m_presenter.topLevelCreated(handle, topLevelInfo(window));
        raise(window);
    }

    // From here on, each send may run code that destroys the window, so every step finds the
    // handle again instead of keeping the reference.
    if (send(handle, WM_NCCREATE, 0, reinterpret_cast<LParam>(&params)) == 0) {
        destroy(handle);
        return {};
    }
    if (WindowObject* created = find(handle))
        recalculateClient(*created);
    // Only -1 refuses here; any other answer keeps the window.
    if (send(handle, WM_CREATE, 0, reinterpret_cast<LParam>(&params)) == -1) {
        destroy(handle);
        return {};
    }
    WindowObject* created = find(handle);
    if (!created)
        return {};
    send(handle, WM_SIZE, SIZE_RESTORED, makeLParam(created->client.width(), created->client.height()));
    // WM_MOVE reports the client origin in the parent's coordinates: a rect at (100, 50) with its
    // client at (3, 20) gives (103, 70).
    send(handle, WM_MOVE, 0, makeLParam(created->rect.left + created->client.left, created->rect.top + created->client.top));
    if ((params.style & WS_VISIBLE) && find(handle))
        show(*find(handle), SW_SHOW);
    // Null if WM_SIZE, WM_MOVE or showing destroyed the window.
    return find(handle) ? handle : Window {};
}

bool WindowManager::destroy(Window handle)
{
    WindowObject* window = find(handle);
    // The destroying flag makes a second destroy of the same window during the sequence return
    // false instead of running it twice.
    if (!window || window->destroying)
        return false;
    window->destroying = true;
    // Owned windows go first, as they cannot outlive their owner.
    for (Window owned : ownedBy(handle))
        destroy(owned);
    // An owned window's procedure may have destroyed this one already; that still counts as
    // success.
    if (!(window = find(handle)))
        return true;
    if (window->isVisibleSelf())
        show(*window, SW_HIDE);
    send(handle, WM_DESTROY, 0, 0);
    if ((window = find(handle))) {
        // The list is copied because each child's forget erases itself from the parent's children.
        const std::vector<Window> children = window->children;
        for (Window child : children)
            destroy(child);
    }
    // WM_NCDESTROY comes after every child is gone.
    send(handle, WM_NCDESTROY, 0, 0);
    if ((window = find(handle)))
        forget(*window);
    return true;
}

void WindowManager::forget(WindowObject& window)
{
    const Window handle = window.handle;
    // Timers, pointer and keyboard state go first so nothing is delivered to the handle once it
    // leaves the table.
    m_timers.stopAll(handle);
    m_input.forget(handle);
    m_keyboard.forget(handle);
    if (window.trayCallback)
        m_presenter.trayIconRemoved(handle);
    // A top-level's parent is null, so find fails and its stack, compositor and presenter links
    // are undone instead.
    if (WindowObject* parent = find(window.parent)) {
        std::erase(parent->children, handle);
    } else {
        std::erase(m_stack, handle);
        m_compositor.detach(handle);
        m_presenter.topLevelDestroyed(handle);
    }
    // The object may call the layer while it ends, so it ends after the window is out of the table.
    std::unique_ptr<SlotObject> slot = std::move(window.slot);
    m_windows.erase(handle.value);
    SlotObject::release(std::move(slot));
}

void WindowManager::destroyAll()
{
    // Works down from the top; a window destroy refuses is erased by hand, so the loop cannot spin
    // on it.
    while (!m_stack.empty()) {
        const Window top = m_stack.back();
        if (!destroy(top))
            std::erase(m_stack, top);
    }
}

LResult WindowManager::send(Window handle, Message message, WParam wParam, LParam lParam)
{
    WindowObject* window = find(handle);
    if (!window)
        return 0;
    // A window with no procedure gets the default one; a stale handle answers 0 with no call.
    WindowProcedure procedure = window->procedure ? window->procedure : &defWindowProcedure;
    return procedure(handle, message, wParam, lParam);
}

void WindowManager::raise(WindowObject& topLevel)
{
    // Erasing first makes the insert a move. For an ordinary window, find_if stops at the lowest
    // topmost one: raising A in [A, B, T1, T2] gives [B, A, T1, T2].
    std::erase(m_stack, topLevel.handle);
    // Topmost windows stay above the rest: an ordinary one goes just below the first topmost.
    auto position = m_stack.end();
    if (!isTopMostBand(topLevel)) {
        position = std::find_if(m_stack.begin(), m_stack.end(), [&](Window other) {
            const WindowObject* object = find(other);
            return object && isTopMostBand(*object);
        });
    }
    m_stack.insert(position, topLevel.handle);
    m_presenter.topLevelRaised(topLevel.handle);
    // Owned windows stay above their owner.
    for (Window owned : ownedBy(topLevel.handle))
        if (WindowObject* object = find(owned))
            raise(*object);
}

bool WindowManager::isTopMostBand(const WindowObject& topLevel)
{
    // A window owned by a topmost one shares its band, or it would fall below its owner.
    for (const WindowObject* current = &topLevel; current; current = find(current->owner))
        if (current->exStyle & WS_EX_TOPMOST)
            return true;
    return false;
}

std::vector<Window> WindowManager::ownedBy(Window owner) const
{
    std::vector<Window> owned;
    // Walking the stack gives the owned windows in stack order, bottom first, and only top-levels.
    for (Window handle : m_stack) {
        auto found = m_windows.find(handle.value);
        if (found != m_windows.end() && found->second->owner == owner)
            owned.push_back(handle);
    }
    return owned;
}

void WindowManager::lower(WindowObject& topLevel)
{
    std::erase(m_stack, topLevel.handle);
    // The window goes to the bottom of the whole stack, whatever its band.
    m_stack.insert(m_stack.begin(), topLevel.handle);
}

void WindowManager::startBackgroundWorker(Worker::Job job)
{
    // Finished workers are dropped first, so the list grows only with those still running.
    std::erase_if(m_backgroundWorkers, [](const std::unique_ptr<Worker>& worker) { return !worker->isRunning(); });
    m_backgroundWorkers.push_back(std::make_unique<Worker>(std::move(job)));
}

void WindowManager::joinBackgroundWorkers()
{
    // Every stop is requested before any worker is destroyed, so they wind down together; clearing
    // the list then destroys them.
    for (auto& worker : m_backgroundWorkers)
        worker->requestStop();
    m_backgroundWorkers.clear();
}

void WindowManager::recalculateClient(WindowObject& window)
{
    Rect area = Rect::fromSize(0, 0, window.rect.width(), window.rect.height());
    // The procedure shrinks area in place from the whole window, in window coordinates, to the
    // client area.
    send(window.handle, WM_NCCALCSIZE, 1, reinterpret_cast<LParam>(&area));
    if (WindowObject* still = find(window.handle)) {
        Rect whole = Rect::fromSize(0, 0, still->rect.width(), still->rect.height());
        // The answer is clipped to the window: a 100 by 80 window answered with (4, 24, 120, 76)
        // gets the client (4, 24, 100, 76). If nothing is left, an empty rectangle at the answered
        // top-left keeps the client origin.
        still->client = area.intersected(whole);
        if (still->client.isEmpty())
            still->client = Rect::fromSize(area.left, area.top, 0, 0);
    }
}

bool WindowManager::deliverPosted()
{
    // takeAll empties the queue in one step, so items posted while these run wait for the next
    // call.
    std::vector<PostQueue::Item> items = m_posts->takeAll();
    for (PostQueue::Item& item : items) {
        if (item.work) {
            item.work();
        } else if (item.message == WM_QUIT) {
            m_presenter.quit(static_cast<int>(item.wParam));
        } else {
            send(item.window, item.message, item.wParam, item.lParam);
        }
    }
    return !items.empty();
}

void WindowManager::fireDueTimers()
{
    // takeDue is asked again after each timer; timers whose window is gone are skipped, while
    // those with no window still run.
    while (auto timer = m_timers.takeDue(now())) {
        if (timer->window && !find(timer->window))
            continue;
        const auto tick = static_cast<std::uint32_t>(now());
        // A callback gets the tick as lParam; otherwise the window's procedure gets the message
        // with 0.
        if (timer->callback)
            timer->callback(timer->window, WM_TIMER, timer->id, tick);
        else
            send(timer->window, WM_TIMER, timer->id, 0);
        // A timer that did not rest may have changed what the resting ones watch.
        const bool posted = deliverPosted();
        if (posted || !m_timers.isResting(timer->window, timer->id, timer->internal))
            m_timers.wakeResting(now());
    }
}

void WindowManager::runPending()
{
    // A procedure that runs the loop again from inside would deliver messages out of order.
    if (m_running)
        return;
    m_running = true;
    // Delivered posts may change what resting timers watch, so they are woken before due timers
    // fire.
    if (deliverPosted())
        m_timers.wakeResting(now());
    fireDueTimers();
    m_compositor.paintAndFlush();
    m_running = false;
    scheduleWake();
}

void WindowManager::flush()
{
    m_timers.wakeResting(now());
    m_compositor.paintAndFlush();
    scheduleWake();
}

void WindowManager::scheduleWake()
{
    // Pending posts ask for an immediate wake; the earliest timer, if any, also sets a timed wake.
    if (!m_posts->isEmpty())
        m_presenter.wakeFromAnyThread();
    if (auto due = m_timers.nextWake())
        m_presenter.wakeAt(*due);
}

} // namespace platform::ui
