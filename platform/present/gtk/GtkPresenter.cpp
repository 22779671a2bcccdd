/*
 * Keeps the layer's windows, web views and tray icons mirrored on the GTK toolkit and drives the
 * layer from the GLib main loop. Top-levels are only recorded when created and get a toolkit
 * window on first need through realise(); web views get a page engine only once they are seen or
 * prepared, and until then their pages are fetched unseen. One custom source carries the layer's
 * timers and an idle callback carries wakes from other threads; both end in runLayerOnce. Create
 * the presenter only after openDisplay() succeeded.
 */
#include "platform/present/gtk/GtkPresenter.h"

#include "platform/desktop/BrowserLauncher.h"
#include "platform/present/gtk/EnvironmentDefault.h"
#include "platform/present/gtk/GtkTopLevel.h"
#include "platform/present/gtk/GtkTrayIcon.h"
#include "platform/present/gtk/PixbufConversion.h"
#include "platform/present/gtk/ToolkitTheme.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Windows.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace platform::present::gtk {
namespace {

// Coalesces wakes from other threads: set by the first wake, cleared when the layer runs, so any
// number of wakes before that queue one idle callback.
std::atomic<bool> s_wakePending { false };

gboolean runLayerOnce(gpointer)
{
    // Cleared before running, so a wake posted while runPending works queues a fresh pass instead
    // of being lost.
    s_wakePending = false;
    if (auto* layer = ui::Desktop::current())
        layer->runPending();
    // The idle source is one-shot; the next wake adds another.
    return G_SOURCE_REMOVE;
}

gboolean dispatchWake(GSource* source, GSourceFunc, gpointer)
{
    // Disarmed before the layer runs, so a wakeAt() made from within runPending re-arms it for the
    // next due time.
    g_source_set_ready_time(source, -1);
    runLayerOnce(nullptr);
    return G_SOURCE_CONTINUE;
}

GSourceFuncs* wakeSourceFuncs()
{
    // Only dispatch is given: with no prepare or check, the ready time alone makes the source due.
    // Static, since the source keeps using the table for its whole life.
    static GSourceFuncs funcs = [] {
        GSourceFuncs made {};
        made.dispatch = dispatchWake;
        return made;
    }();
    return &funcs;
}

ui::Window topLevelOf(ui::Window window)
{
    // Climbs until getParent gives no parent, so a top-level itself comes back unchanged.
    while (const ui::Window parent = ui::getParent(window))
        window = parent;
    return window;
}

GdkMonitor* primaryMonitor()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    if (GdkMonitor* primary = gdk_display_get_primary_monitor(display))
        return primary;
    // With no primary monitor set, the first one stands in; null when the display has none.
    return gdk_display_get_n_monitors(display) > 0 ? gdk_display_get_monitor(display, 0) : nullptr;
}

const char* cursorName(ui::Cursor cursor)
{
    switch (cursor) {
    case ui::Cursor::IBeam: return "text";
    case ui::Cursor::Wait: return "wait";
    case ui::Cursor::Cross: return "crosshair";
    case ui::Cursor::Hand: return "pointer";
    case ui::Cursor::SizeNWSE: return "nwse-resize";
    case ui::Cursor::SizeNESW: return "nesw-resize";
    case ui::Cursor::SizeWE: return "ew-resize";
    case ui::Cursor::SizeNS: return "ns-resize";
    case ui::Cursor::SizeAll: return "move";
    case ui::Cursor::Arrow: break;
    }
    // Arrow, and any value not listed, gets the toolkit's default pointer.
    return "default";
}

} // namespace

bool GtkPresenter::openDisplay()
{
    // Every top-level's X class is "nimdesk", whatever the program file is called; set after the
    // toolkit's start, which would name the class after the program with a capital.
    g_set_prgname("nimdesk");
    {
        // Everything here is drawn in memory and shown as pictures: the toolkit's OpenGL set-up
        // would load a GL driver (tens of megabytes, tens of milliseconds) for nothing.
        EnvironmentDefault noGl("GDK_GL", "disable");
        // Applied only when the user had not set GTK_THEME, so the plain theme's set-up runs just
        // in that case, before and after the toolkit's start.
        EnvironmentDefault plainTheme("GTK_THEME", kPlainThemeName);
        if (plainTheme.applied())
            offerPlainTheme();
        // The block's end removes both variables again, on failure as well as on success, so
        // programs started later do not inherit them.
        if (!gtk_init_check(nullptr, nullptr))
            return false;
        if (plainTheme.applied())
            plainThemeStarted();
    }
    // The class is set after the toolkit's start, which sets its own.
    gdk_set_program_class("nimdesk");
    return true;
}

GtkPresenter::GtkPresenter()
    : m_startUs(g_get_monotonic_time())
    , m_wakeSource(g_source_new(wakeSourceFuncs(), sizeof(GSource)))
    , m_loop(g_main_loop_new(nullptr, FALSE))
    , m_pointer(std::make_unique<PointerTracker>([] {
        if (auto* layer = ui::Desktop::current())
            layer->pointerMayHaveMoved();
    }))
{
    // A ready time of -1 keeps the source from ever being due until wakeAt() sets one; it is
    // attached to the default context that run() loops on.
    g_source_set_ready_time(m_wakeSource, -1);
    g_source_attach(m_wakeSource, nullptr);
    // Without compositing the page engine's process needs far less memory and no GPU.
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
}

GtkPresenter::~GtkPresenter()
{
    // The source goes first, so no timer pass reaches the layer while the windows are being torn
    // down.
    g_source_destroy(m_wakeSource);
    g_source_unref(m_wakeSource);
    // Web views before top-levels, as their widgets live in the top-levels' containers.
    m_webViews.clear();
    m_trayIcons.clear();
    m_topLevels.clear();
    g_main_loop_unref(m_loop);
}

GtkTopLevel* GtkPresenter::topLevel(ui::Window window) const
{
    const auto found = m_topLevels.find(window.value);
    return found == m_topLevels.end() ? nullptr : found->second.get();
}

GtkTrayIcon* GtkPresenter::trayIcon(ui::Window owner) const
{
    const auto found = m_trayIcons.find(owner.value);
    return found == m_trayIcons.end() ? nullptr : found->second.get();
}

void GtkPresenter::topLevelCreated(ui::Window window, const ui::TopLevelInfo& info)
{
    // Only remembered: no toolkit window is made yet. Icons start null until topLevelIconsChanged
    // gives some.
    m_unrealised[window.value] = Unrealised { info, {}, {} };
}

GtkTopLevel* GtkPresenter::realise(ui::Window window)
{
    if (GtkTopLevel* made = topLevel(window))
        return made;
    const auto found = m_unrealised.find(window.value);
    if (found == m_unrealised.end())
        return nullptr;
    // Moved out and erased before the window is made, so a top-level is never in both maps.
    const Unrealised unrealised = std::move(found->second);
    m_unrealised.erase(found);
    auto& top = m_topLevels[window.value];
    top = std::make_unique<GtkTopLevel>(window, unrealised.info);
    top->setIcons(unrealised.smallIcon, unrealised.bigIcon);
    // An owner not yet realised gives no owner here; the loop below links this one when that owner
    // is realised later.
    top->setOwner(topLevel(unrealised.info.owner));
    // Windows it owns that were made before it stay above it from now on.
    for (const auto& [id, owned] : m_topLevels)
        if (owned->info().owner == window)
            owned->setOwner(top.get());
    return top.get();
}

void GtkPresenter::topLevelChanged(ui::Window window, const ui::TopLevelInfo& info)
{
    m_pointer->windowsChanged();
    // An unrealised top-level keeps the newest info for when it is realised.
    if (const auto unrealised = m_unrealised.find(window.value); unrealised != m_unrealised.end())
        unrealised->second.info = info;
    if (auto* top = topLevel(window)) {
        top->update(info);
        top->setOwner(topLevel(info.owner));
        restackTopMost();
    }
}

void GtkPresenter::topLevelDestroyed(ui::Window window)
{
    // Web views inside it go first: their widgets live in its container.
    std::erase_if(m_webViews, [&](const auto& entry) {
        // Matches each view's engine by the container it was placed in; views without an engine
        // stay until webViewDestroyed.
        return entry.second.engine && topLevel(window) && entry.second.engine->container() == topLevel(window)->container();
    });
    m_topLevels.erase(window.value);
    m_unrealised.erase(window.value);
    m_pointer->windowsChanged();
}

void GtkPresenter::topLevelIconsChanged(ui::Window window, const gfx::Image& small, const gfx::Image& big)
{
    if (const auto unrealised = m_unrealised.find(window.value); unrealised != m_unrealised.end()) {
        unrealised->second.smallIcon = small;
        unrealised->second.bigIcon = big;
    }
    if (auto* top = topLevel(window))
        top->setIcons(small, big);
}

void GtkPresenter::topLevelShown(ui::Window window, bool visible)
{
    m_pointer->windowsChanged();
    // Showing realises the window; hiding one that was never realised makes none just to hide it.
    if (auto* top = visible ? realise(window) : topLevel(window)) {
        top->setShown(visible);
        restackTopMost();
    }
}

void GtkPresenter::topLevelIconified(ui::Window window, bool iconified)
{
    m_pointer->windowsChanged();
    if (auto* top = topLevel(window)) {
        top->setIconified(iconified);
        restackTopMost();
    }
}

void GtkPresenter::topLevelRaised(ui::Window window)
{
    m_pointer->windowsChanged();
    if (auto* top = topLevel(window)) {
        top->raise();
        restackTopMost();
    }
}

// No window manager keeps "always on top" under a bare X server: raise those ones again last.
void GtkPresenter::restackTopMost()
{
    // Raised in ascending id order, so among several top-most windows the one with the highest id
    // ends on top.
    for (const auto& [id, top] : m_topLevels) {
        if (top->info().topMost && top->isShown())
            top->raise();
    }
}

void GtkPresenter::present(ui::Window window, const gfx::Surface& picture, const ui::Rect& dirty)
{
    // A picture for a top-level with no toolkit window is dropped.
    if (auto* top = topLevel(window))
        top->present(picture, dirty);
}

void GtkPresenter::cursorChanged(ui::Cursor cursor)
{
    GdkDisplay* display = gdk_display_get_default();
    // The name may find no cursor; the null shape is then set on every window as well.
    GdkCursor* shape = gdk_cursor_new_from_name(display, cursorName(cursor));
    for (const auto& [id, top] : m_topLevels) {
        if (GdkWindow* native = gtk_widget_get_window(top->widget()))
            gdk_window_set_cursor(native, shape);
    }
    // Drops only this function's reference to the shape.
    if (shape)
        g_object_unref(shape);
}

void GtkPresenter::webViewCreated(ui::Window view)
{
    // Resets any slot under the same id, ending an engine it held.
    m_webViews[view.value] = WebViewSlot {};
}

void GtkPresenter::webViewPlaced(ui::Window view, const ui::Rect& screen, bool visible)
{
    auto& slot = m_webViews[view.value];
    slot.screen = screen;
    slot.visible = visible;
    placeEngine(view, slot);
}

// The engine starts only for a view that is seen or about to be; until then a view has just its
// address.
void GtkPresenter::placeEngine(ui::Window view, WebViewSlot& slot)
{
    // Goes on when an engine already runs, the view is prepared, or it is visible with a non-empty
    // rectangle; a hidden, unprepared view without one stops here.
    if (!slot.engine && !slot.prepared && !(slot.visible && !slot.screen.isEmpty()))
        return;
    // Starting an engine realises its top-level, even a hidden one.
    auto* top = realise(topLevelOf(view));
    if (!top)
        return;
    if (!slot.engine) {
        // The event callback looks up the current layer on each event; with no layer it answers
        // false.
        slot.engine = m_engines.create(top->container(), [view](int code, const std::string& value) {
            auto* layer = ui::Desktop::current();
            return layer && layer->webViewEvent(view, code, value);
        });
        // Without the engine the view keeps being served by plain requests.
        if (!slot.engine)
            return;
        m_pageEngineStarted = true;
        if (!slot.address.empty())
            slot.engine->navigate(slot.address);
    }
    // A view reaching past its window is cut at the window's edge, as a child window is: the
    // toolkit would otherwise grow the whole window around it.
    const ui::Rect& bounds = top->info().bounds;
    // Example: bounds (100,100)-(500,400) and a view at (450,120)-(650,220) give
    // (450,120)-(500,220), placed at (350,20)-(400,120) within the window.
    slot.engine->place(slot.screen.intersected(bounds).translated(-bounds.left, -bounds.top), slot.visible);
}

void GtkPresenter::webViewNavigate(ui::Window view, const std::string& utf8Address)
{
    auto& slot = m_webViews[view.value];
    if (slot.engine) {
        slot.address = utf8Address;
        slot.engine->navigate(utf8Address);
        return;
    }
    // Without the engine the application still decides first, as it would for the engine.
    auto* layer = ui::Desktop::current();
    // A true answer stops here: the address is neither kept nor fetched.
    if (layer && layer->webViewEvent(view, ui::WVN_NAVIGATING, utf8Address))
        return;
    slot.address = utf8Address;
    fetchUnseen(view, utf8Address);
}

void GtkPresenter::fetchUnseen(ui::Window view, const std::string& address)
{
    // The callback looks the view up again, since it may be destroyed, shown or sent elsewhere
    // before the answer comes.
    m_fetcher.fetch(address, [this, view, address](bool answered) {
        const auto found = m_webViews.find(view.value);
        // A view shown meanwhile loads the page itself and reports that load instead.
        if (!answered || found == m_webViews.end() || found->second.engine || found->second.address != address)
            return;
        if (auto* current = ui::Desktop::current())
            current->webViewEvent(view, ui::WVN_PAGELOADED, address);
    });
}

void GtkPresenter::webViewGoBack(ui::Window view)
{
    const auto found = m_webViews.find(view.value);
    // Without an engine there is no history, so nothing happens.
    if (found != m_webViews.end() && found->second.engine)
        found->second.engine->goBack();
}

void GtkPresenter::webViewPrepare(ui::Window view)
{
    auto& slot = m_webViews[view.value];
    // Lets the engine start while the view is hidden; it still needs a top-level to realise.
    slot.prepared = true;
    placeEngine(view, slot);
}

void GtkPresenter::webViewDestroyed(ui::Window view)
{
    m_webViews.erase(view.value);
}

void GtkPresenter::trayIconChanged(ui::Window owner, const gfx::Image& icon, const base::Text& tip)
{
    auto& tray = m_trayIcons[owner.value];
    // The tray icon is made on first change; removal ends it.
    if (!tray)
        tray = std::make_unique<GtkTrayIcon>(owner);
    tray->setTip(tip);
    // A null image keeps the icon shown so far; only the tip changes.
    if (!icon.isNull())
        tray->setIcon(icon.frame());
}

void GtkPresenter::trayIconRemoved(ui::Window owner)
{
    m_trayIcons.erase(owner.value);
}

bool GtkPresenter::openInBrowser(const std::string& utf8Address)
{
    const auto opened = desktop::openInBrowser(utf8Address);
    // The address itself may carry a sign-in token: only the reason is told.
    if (!opened)
        std::fprintf(stderr, "the browser could not be started: %s\n", opened.message.c_str());
    return static_cast<bool>(opened);
}

ui::Size GtkPresenter::screenSize() const
{
    GdkMonitor* monitor = primaryMonitor();
    // Empty when there is no monitor.
    if (!monitor)
        return {};
    GdkRectangle geometry {};
    gdk_monitor_get_geometry(monitor, &geometry);
    return { geometry.width, geometry.height };
}

ui::Rect GtkPresenter::workArea() const
{
    GdkMonitor* monitor = primaryMonitor();
    if (!monitor)
        return {};
    GdkRectangle area {};
    gdk_monitor_get_workarea(monitor, &area);
    // The work area is what the monitor leaves free of panels; the rectangle is made from its
    // origin and size.
    return ui::Rect::fromSize(area.x, area.y, area.width, area.height);
}

ui::Point GtkPresenter::cursorPosition() const
{
    return m_pointer->position();
}

gfx::Surface GtkPresenter::captureScreen() const
{
    GdkWindow* root = gdk_get_default_root_window();
    if (!root)
        return {};
    // What was drawn must have reached the server before it is read back.
    gdk_display_sync(gdk_window_get_display(root));
    // Reads the whole root window at its current size.
    PixbufPointer pixels(gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root)));
    return surfaceFromPixbuf(pixels.get());
}

std::uint64_t GtkPresenter::nowMs() const
{
    // Milliseconds since the presenter was made, on the monotonic clock: 2,345,678 µs after start
    // gives 2345.
    return static_cast<std::uint64_t>((g_get_monotonic_time() - m_startUs) / 1000);
}

void GtkPresenter::wakeAt(std::uint64_t dueMs)
{
    // The due time is capped at G_MAXINT64 / 2000 ms before scaling to µs, leaving room for adding
    // m_startUs without overflow. Example: dueMs 1500 makes the source due at m_startUs +
    // 1,500,000 µs.
    const auto dueUs = static_cast<std::int64_t>(std::min<std::uint64_t>(dueMs, G_MAXINT64 / 2000)) * 1000;
    g_source_set_ready_time(m_wakeSource, m_startUs + dueUs);
}

void GtkPresenter::wakeFromAnyThread()
{
    // Default priority rather than idle, so the wake is not held back behind idle work.
    if (!s_wakePending.exchange(true))
        g_idle_add_full(G_PRIORITY_DEFAULT, runLayerOnce, nullptr, nullptr);
}

int GtkPresenter::run()
{
    // A code from an earlier run must not end this one at once.
    m_quitCode.reset();
    runLayerOnce(nullptr);
    // A quit() during the first pass already settled the result; the loop is not entered.
    if (!m_quitCode)
        g_main_loop_run(m_loop);
    // A loop ended without a quit code gives 0.
    return m_quitCode.value_or(0);
}

void GtkPresenter::runFor(unsigned ms)
{
    runLayerOnce(nullptr);
    const gint64 end = g_get_monotonic_time() + static_cast<gint64>(ms) * 1000;
    // Works without blocking and naps 2 ms when nothing was due; quit() does not shorten it.
    while (g_get_monotonic_time() < end) {
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(2000);
    }
}

void GtkPresenter::quit(int code)
{
    // Kept before the loop stops, so run() returns it.
    m_quitCode = code;
    g_main_loop_quit(m_loop);
}

} // namespace platform::present::gtk
