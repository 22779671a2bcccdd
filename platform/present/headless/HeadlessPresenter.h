#pragma once
// A presenter with no display: a virtual screen, cursor and clock that tests drive by hand. Input
// goes into the current Desktop exactly as a real display's would; pictures are kept for inspection.
#include "platform/gfx/Surface.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Presenter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::present::headless {

using ui::Point;
using ui::Rect;
using ui::Size;
using ui::Window;

class HeadlessPresenter final : public ui::Presenter {
public:
    // A screen of 1280 x 768 unless given; the work area is the whole screen until set.
    explicit HeadlessPresenter(Size screen = { 1280, 768 });

    void setScreenSize(Size size);
    void setWorkArea(const Rect& area);

    // The virtual clock. advance() moves it forward, running every timer due on the way at its own
    // due time, in order; settle() runs what is pending now, including what that posts.
    void advance(std::uint64_t ms);
    void settle();

    // The virtual mouse and keyboard (screen coordinates); each call settles afterwards.
    void moveMouse(Point screenPoint);
    void pressMouse(ui::MouseButton button = ui::MouseButton::Left);
    void releaseMouse(ui::MouseButton button = ui::MouseButton::Left);
    // Moves there, presses and releases.
    void click(Point screenPoint, ui::MouseButton button = ui::MouseButton::Left);
    void pressKey(std::uint32_t virtualKey);
    void releaseKey(std::uint32_t virtualKey);
    // Presses and releases a key.
    void tapKey(std::uint32_t virtualKey);
    // Text as an input method commits it (UTF-8).
    void typeText(const std::string& utf8Text);

    // The last picture presented for a top-level; null when none was.
    const gfx::Surface* presentedPicture(Window topLevel) const;
    // How many times a top-level's picture was presented.
    int presentCount(Window topLevel) const;
    // The pixels of any window as shown (a child cut from its top-level's picture).
    gfx::Surface snapshotWindow(Window window) const;
    // The whole screen: every visible top-level over a black background, in stacking order.
    gfx::Surface snapshotScreen() const;
    bool saveWindowPng(Window window, const std::string& path) const;
    bool saveScreenPng(const std::string& path) const;
    // Top-levels from the bottom of the stack to the top (topmost band last).
    std::vector<Window> stackingOrder() const;
    bool isShown(Window topLevel) const;
    ui::Cursor cursor() const { return m_cursor; }

    // What the layer asked the outside world for.
    struct Navigation {
        Window view;
        std::string address; // UTF-8; "<back>" for a go-back
    };
    const std::vector<std::string>& browserOpens() const { return m_browserOpens; }
    const std::vector<Navigation>& navigations() const { return m_navigations; }
    // Fires a web-view event as the page engine would; returns whether the application cancelled it.
    bool fireWebViewEvent(Window view, int code, const std::string& utf8Value);
    // The tray icon's tip (GBK) of `owner`, or nullopt when it has none.
    std::optional<base::Text> trayTip(Window owner) const;
    // Clicks the tray icon of `owner` (WM_LBUTTONUP, WM_RBUTTONUP or WM_LBUTTONDBLCLK).
    void clickTray(Window owner, ui::Message mouseMessage);
    // The icon a top-level shows (ICON_SMALL or ICON_BIG); a null image when it has none.
    gfx::Image topLevelIcon(Window topLevel, ui::WParam which) const;
    // The code given to quit, once the layer asked to quit.
    std::optional<int> quitCode() const { return m_quitCode; }

    // ui::Presenter
    void topLevelCreated(Window, const ui::TopLevelInfo&) override;
    void topLevelChanged(Window, const ui::TopLevelInfo&) override;
    void topLevelDestroyed(Window) override;
    void topLevelShown(Window, bool visible) override;
    void topLevelRaised(Window) override;
    void present(Window, const gfx::Surface& picture, const Rect& dirty) override;
    void cursorChanged(ui::Cursor cursor) override { m_cursor = cursor; }
    void topLevelIconsChanged(Window, const gfx::Image& small, const gfx::Image& big) override;
    void webViewNavigate(Window, const std::string& utf8Address) override;
    void webViewGoBack(Window) override;
    void trayIconChanged(Window owner, const gfx::Image& icon, const base::Text& tip) override;
    void trayIconRemoved(Window owner) override;
    bool openInBrowser(const std::string& utf8Address) override;
    Size screenSize() const override { return m_screen; }
    Rect workArea() const override { return m_workArea; }
    Point cursorPosition() const override { return m_cursorPosition; }
    gfx::Surface captureScreen() const override { return snapshotScreen(); }
    std::uint64_t nowMs() const override { return m_now; }
    int run() override;
    void quit(int code) override { m_quitCode = code; }

private:
    struct TopLevel {
        ui::TopLevelInfo info;
        bool shown { false };
        gfx::Surface picture;
        int presents { 0 };
        gfx::Image smallIcon;
        gfx::Image bigIcon;
    };
    const TopLevel* find(Window window) const;

    Size m_screen;
    Rect m_workArea;
    Point m_cursorPosition;
    ui::Cursor m_cursor { ui::Cursor::Arrow };
    std::uint64_t m_now { 0 };
    std::map<std::uint32_t, TopLevel> m_topLevels;
    std::vector<Window> m_stack; // bottom to top
    std::vector<std::string> m_browserOpens;
    std::vector<Navigation> m_navigations;
    std::map<std::uint32_t, base::Text> m_trayTips;
    std::optional<int> m_quitCode;
};

} // namespace platform::present::headless
