/*
 * Keeps the process-wide pointer to the running desktop and turns each presenter event into
 * window-manager calls. The constructor makes the new desktop current and installs its shared post
 * queue with a callback that wakes the presenter. The destructor unwinds in a fixed order. Every
 * input entry point hands the event to the manager's input or keyboard router, then flushes so
 * painted changes reach the presenter. currentManager and findWindow give the free functions their
 * way in.
 */
#include "platform/ui/Desktop.h"

#include "base/Encoding.h"
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

namespace {

// There is a single slot. A second desktop replaces the first, and destroying either one empties
// the slot.
Desktop* s_current = nullptr;

} // namespace

WindowManager* currentManager()
{
    return s_current ? &s_current->manager() : nullptr;
}

WindowObject* findWindow(Window window)
{
    WindowManager* manager = currentManager();
    return manager ? manager->find(window) : nullptr;
}

// Returns false when no desktop runs.
bool openInBrowser(const std::string& utf8Address)
{
    WindowManager* manager = currentManager();
    return manager && manager->presenter().openInBrowser(utf8Address);
}

Desktop::Desktop(Presenter& presenter)
    : m_manager(std::make_unique<WindowManager>(presenter))
{
    s_current = this;
    Presenter* target = &presenter;
    // The wake callback captures only the presenter pointer, so posts made from other threads can
    // wake the presenter without touching the desktop.
    setCurrentPostQueue(m_manager->sharedPosts(), [target] { target->wakeFromAnyThread(); });
}

// The post queue is unregistered and closed first, so no new work arrives while windows are
// destroyed. Background workers are joined next, leftovers are taken and dropped, and only then is
// the current pointer cleared, so window destruction can still reach this desktop.
Desktop::~Desktop()
{
    setCurrentPostQueue(nullptr, {});
    m_manager->posts().close();
    m_manager->destroyAll();
    m_manager->joinBackgroundWorkers();
    m_manager->posts().takeAll();
    s_current = nullptr;
}

Desktop* Desktop::current()
{
    return s_current;
}

Presenter& Desktop::presenter()
{
    return m_manager->presenter();
}

WindowManager& Desktop::manager()
{
    return *m_manager;
}

void Desktop::mouseMoved(Point screenPoint)
{
    m_manager->input().mouseMoved(screenPoint);
    m_manager->flush();
}

void Desktop::mouseButton(MouseButton button, bool pressed, Point screenPoint)
{
    m_manager->input().mouseButton(button, pressed, screenPoint);
    m_manager->flush();
}

void Desktop::keyChanged(std::uint32_t virtualKey, bool pressed)
{
    m_manager->keyboard().keyChanged(virtualKey, pressed);
    m_manager->flush();
}

void Desktop::textEntered(const std::string& utf8Text)
{
    m_manager->keyboard().textEntered(utf8Text);
    m_manager->flush();
}

// Only child windows are treated as web views. The UTF-8 value is converted to GBK, dropping what
// cannot be converted, before the parent sees it.
bool Desktop::webViewEvent(Window view, int code, const std::string& utf8Value)
{
    WindowObject* object = m_manager->find(view);
    if (!object || !object->isChild())
        return false;
    const bool cancelled = reportWebViewEvent(view, code, base::utf8ToGbkLossy(utf8Value));
    m_manager->flush();
    return cancelled;
}

void Desktop::closeRequested(Window topLevel)
{
    WindowObject* object = m_manager->find(topLevel);
    if (!object || object->isChild())
        return;
    m_manager->send(topLevel, WM_CLOSE, 0, 0);
    m_manager->flush();
}

void Desktop::iconifiedByDesktop(Window topLevel, bool iconified)
{
    WindowObject* object = m_manager->find(topLevel);
    // Skipping a state that already matches keeps the echo of the layer's own minimize or restore
    // from being sent back as a command.
    if (!object || object->isChild() || object->minimized == iconified)
        return;
    m_manager->send(topLevel, WM_SYSCOMMAND, iconified ? SC_MINIMIZE : SC_RESTORE, 0);
    m_manager->flush();
}

void Desktop::applicationDeactivated()
{
    // The flush runs even when no window was active.
    if (const Window active = m_manager->keyboard().active())
        m_manager->keyboard().release(active);
    m_manager->flush();
}

// Flushing alone is enough to re-check the pointer-dependent state.
void Desktop::pointerMayHaveMoved()
{
    m_manager->flush();
}

void Desktop::trayClicked(Window owner, Message mouseMessage)
{
    WindowObject* object = m_manager->find(owner);
    if (!object || !object->trayCallback)
        return;
    // The tray callback message id is stored on the window, where 0 means no tray icon. The mouse
    // message travels in lParam.
    m_manager->send(owner, object->trayCallback, 0, static_cast<LParam>(mouseMessage));
    m_manager->flush();
}

void Desktop::runPending()
{
    m_manager->runPending();
}

bool Desktop::hasPosted() const
{
    return !m_manager->posts().isEmpty();
}

std::optional<std::uint64_t> Desktop::nextTimerDue() const
{
    return m_manager->timers().nextDue();
}

} // namespace platform::ui
