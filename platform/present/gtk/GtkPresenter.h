#pragma once
// The presenter for a real X11 display: every top-level as its own window, input from the X server,
// timers and posted work on the GLib main loop, page-engine views over web-view controls, tray icons.
#include "platform/present/gtk/PageFetcher.h"
#include "platform/present/gtk/PointerTracker.h"
#include "platform/present/gtk/WebEngineLoader.h"
#include "platform/ui/Presenter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

typedef struct _GMainLoop GMainLoop;
typedef struct _GSource GSource;
typedef struct _GtkWidget GtkWidget;

namespace platform::present::gtk {

class GtkTopLevel;
class GtkTrayIcon;

class GtkPresenter final : public ui::Presenter {
public:
    // Needs an open display (see openDisplay()).
    GtkPresenter();
    ~GtkPresenter() override;
    GtkPresenter(const GtkPresenter&) = delete;
    GtkPresenter& operator=(const GtkPresenter&) = delete;

    // Opens the default display for the toolkit; false when there is none.
    static bool openDisplay();

    // Runs the loop (input, timers, posted work) for `ms` milliseconds and returns: for scripted runs.
    void runFor(unsigned ms);

    // Whether the page engine has been started (by the first web view shown).
    bool pageEngineStarted() const { return m_pageEngineStarted; }
    // The toolkit window of a top-level, for tests; null when it has none (yet: see realise()).
    GtkTopLevel* topLevel(ui::Window window) const;
    // The tray icon of `owner`, for tests; null when it has none.
    GtkTrayIcon* trayIcon(ui::Window owner) const;

    // ui::Presenter
    void topLevelCreated(ui::Window, const ui::TopLevelInfo&) override;
    void topLevelChanged(ui::Window, const ui::TopLevelInfo&) override;
    void topLevelDestroyed(ui::Window) override;
    void topLevelIconsChanged(ui::Window, const gfx::Image& small, const gfx::Image& big) override;
    void topLevelShown(ui::Window, bool visible) override;
    void topLevelIconified(ui::Window, bool iconified) override;
    void topLevelRaised(ui::Window) override;
    void present(ui::Window, const gfx::Surface& picture, const ui::Rect& dirty) override;
    void cursorChanged(ui::Cursor cursor) override;
    void webViewCreated(ui::Window) override;
    void webViewPlaced(ui::Window, const ui::Rect& screen, bool visible) override;
    void webViewNavigate(ui::Window, const std::string& utf8Address) override;
    void webViewGoBack(ui::Window) override;
    void webViewPrepare(ui::Window) override;
    void webViewDestroyed(ui::Window) override;
    void trayIconChanged(ui::Window owner, const gfx::Image& icon, const base::Text& tip) override;
    void trayIconRemoved(ui::Window owner) override;
    bool openInBrowser(const std::string& utf8Address) override;
    ui::Size screenSize() const override;
    ui::Rect workArea() const override;
    ui::Point cursorPosition() const override;
    gfx::Surface captureScreen() const override;
    std::uint64_t nowMs() const override;
    void wakeAt(std::uint64_t dueMs) override;
    void wakeFromAnyThread() override;
    int run() override;
    void quit(int code) override;

private:
    struct WebViewSlot {
        ui::Rect screen;
        bool visible { false };
        bool prepared { false }; // its engine may start while it is hidden
        std::string address; // the page asked for last (UTF-8)
        std::unique_ptr<WebEngineView> engine;
    };
    // The toolkit window of a top-level, made on first need (shown, or holding a web view's
    // engine): most of the box's windows wait hidden, and each toolkit window costs start-up time
    // and memory. Null for an unknown top-level.
    GtkTopLevel* realise(ui::Window window);
    void restackTopMost();
    void placeEngine(ui::Window view, WebViewSlot& slot);
    void fetchUnseen(ui::Window view, const std::string& address);

    std::int64_t m_startUs;
    std::map<std::uint32_t, std::unique_ptr<GtkTopLevel>> m_topLevels;
    // Top-levels with no toolkit window yet: what it will be made from.
    struct Unrealised {
        ui::TopLevelInfo info;
        gfx::Image smallIcon;
        gfx::Image bigIcon;
    };
    std::map<std::uint32_t, Unrealised> m_unrealised;
    WebEngineLoader m_engines;
    std::map<std::uint32_t, WebViewSlot> m_webViews;
    std::map<std::uint32_t, std::unique_ptr<GtkTrayIcon>> m_trayIcons;
    // One source for the layer's timers, re-armed by its ready time: a fresh timeout source on
    // each wake would allocate ten times a second while the box sits idle.
    GSource* m_wakeSource { nullptr };
    bool m_pageEngineStarted { false };
    GMainLoop* m_loop { nullptr };
    std::optional<int> m_quitCode;
    PageFetcher m_fetcher;
    // Behind a pointer, as asking it is logically const but remembers the answer.
    std::unique_ptr<PointerTracker> m_pointer;
};

} // namespace platform::present::gtk
