/*
 * Checks that a tray icon set through ui::setTrayIcon keeps its tip, given as GBK, and returns it
 * as UTF-8 text. Left and right button releases on the native status icon reach the owner's
 * procedure as kTrayMessage, with the button-up message in lParam. A middle release sends nothing.
 * Removing the icon leaves the presenter with no icon for the owner.
 */
#include "GtkFixture.h"

#include "base/GbkLiteral.h"
#include "platform/present/gtk/GtkTrayIcon.h"
#include "platform/ui/Painting.h"

#include <gtk/gtk.h>

using namespace platform;

namespace {

constexpr ui::Message kTrayMessage = ui::WM_APP + 1;
// Filled by trayOwner and cleared at the start of the test.
std::vector<ui::LParam> s_trayClicks;

ui::LResult trayOwner(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    if (message == kTrayMessage)
        s_trayClicks.push_back(lParam);
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

// Plays the tray's part: the status icon receives a button event as from its embedded window.
void releaseButton(GtkStatusIcon* icon, unsigned button)
{
    GdkEvent* event = gdk_event_new(GDK_BUTTON_RELEASE);
    event->button.button = button;
    gboolean handled = FALSE;
    g_signal_emit_by_name(icon, "button-release-event", event, &handled);
    gdk_event_free(event);
}

} // namespace

TEST_F(GtkFixture, TrayIconCarriesItsTipAndHandsClicksToItsOwner)
{
    ui::registerClass({ "GtkTestTrayOwner", trayOwner, 0, ui::Cursor::Arrow });
    s_trayClicks.clear();
    const ui::Window owner = ui::createWindow(0, "GtkTestTrayOwner", "", ui::WS_POPUP, 0, 0, 10, 10);
    gfx::Surface picture(16, 16);
    picture.clear(0xFF3060C0);
    ASSERT_TRUE(ui::setTrayIcon(owner, kTrayMessage, gfx::Image::fromSurface(std::move(picture)), "Nimbo盒子，让生活更精彩"_gbk));
    pump(50);

    auto* icon = presenter().trayIcon(owner);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->tip(), "Nimbo盒子，让生活更精彩");
    releaseButton(icon->native(), 1);
    releaseButton(icon->native(), 3);
    // The middle button is released last, so the expected list of exactly left then right shows it
    // sent nothing.
    releaseButton(icon->native(), 2);
    EXPECT_TRUE(pumpUntil([] { return s_trayClicks.size() >= 2; }));
    // The extra pump gives a late third message time to arrive before the list is compared.
    pump(50);
    EXPECT_EQ(s_trayClicks, (std::vector<ui::LParam> { ui::WM_LBUTTONUP, ui::WM_RBUTTONUP }));

    ui::removeTrayIcon(owner);
    EXPECT_EQ(presenter().trayIcon(owner), nullptr);
}
