#pragma once
// The dock bar, the box's start window: runs the start-up, the dock and panel-watch timers, the
// hover rules of its buttons, pin and hide, and the tray icon that brings it back.
#include "box/shell/DockRules.h"
#include "box/windows/BoxWindow.h"

namespace box {

class MainBar final : public BoxWindow {
public:
    // The bar's timers (时钟1 and 时钟3 of its template; the sign-in adds the polling ones).
    static constexpr std::uintptr_t kDockTimer = 1;
    static constexpr std::uintptr_t kPanelWatchTimer = 3;
    static constexpr unsigned kDockFirstPeriodMs = 3000;
    static constexpr unsigned kWatchPeriodMs = 100;
    static constexpr unsigned kTrayReturnPeriodMs = 1500;
    // Tray icon clicks arrive as this message, the mouse message in lParam.
    static constexpr Message kTrayMessage = 0x8000 + 1;

    using BoxWindow::BoxWindow;

    // Stops the timers that move the bar (at exit).
    void stopTimers();
    // Moves the bar off the screen's left edge, `visible` pixels of it left showing.
    void slideOff(int visible);

private:
    void created() override;
    void clicked(std::string_view control) override;
    void mouseOverControl(std::string_view control) override;
    void mouseMoved(Point client) override;
    void timer(std::uintptr_t id) override;
    void moved() override;
    void destroyed() override;
    Handled onOtherMessage(Message message, WParam wParam, LParam lParam) override;

    void loadStartWindows();
    void dockTick();
    void panelWatchTick();
    void togglePin();
    void hideBox();
    void trayClicked(Message mouseMessage);
    bool anyPopupVisible() const;
    void hidePopups() const;
    // Shows the category panel of the button and hides the rest of the pop-ups.
    void showOnly(std::string_view panel) const;
};

} // namespace box
