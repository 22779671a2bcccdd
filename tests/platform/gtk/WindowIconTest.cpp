// A window's icons set through WM_SETICON reach the real window.
#include "GtkFixture.h"

#include "platform/gfx/ImageTable.h"
#include "platform/present/gtk/GtkTopLevel.h"

#include <gtk/gtk.h>

using namespace platform;

namespace {

class GtkWindowIconTest : public GtkFixture { };

TEST_F(GtkWindowIconTest, SmallAndBigIconsBecomeTheWindowsIconList)
{
    // Registers the recording class (once per process) for the window below.
    RecordingClass::reset();
    const ui::Window window = ui::createWindow(0, RecordingClass::kName, "icons", ui::WS_POPUP | ui::WS_VISIBLE, 50, 50, 120, 80);
    // The two icons differ in width, 16 against 32, so their order in the icon list can be told
    // apart.
    gfx::Surface small(16, 16), big(32, 32);
    small.clear(0xFFFF0000);
    big.clear(0xFF0000FF);
    // WM_SETICON takes ImageTable handles in lParam.
    const gfx::ImageHandle smallIcon = gfx::ImageTable::add(gfx::Image::fromSurface(std::move(small)));
    const gfx::ImageHandle bigIcon = gfx::ImageTable::add(gfx::Image::fromSurface(std::move(big)));
    ui::sendMessage(window, ui::WM_SETICON, ui::ICON_SMALL, smallIcon);
    ui::sendMessage(window, ui::WM_SETICON, ui::ICON_BIG, bigIcon);

    GList* icons = gtk_window_get_icon_list(GTK_WINDOW(presenter().topLevel(window)->widget()));
    // Both icons are in the list, small first, then big.
    ASSERT_EQ(g_list_length(icons), 2u);
    EXPECT_EQ(gdk_pixbuf_get_width(GDK_PIXBUF(g_list_nth_data(icons, 0))), 16);
    EXPECT_EQ(gdk_pixbuf_get_width(GDK_PIXBUF(g_list_nth_data(icons, 1))), 32);
    g_list_free(icons);

    // A zero handle clears the small slot and leaves only the big icon.
    ui::sendMessage(window, ui::WM_SETICON, ui::ICON_SMALL, 0);
    icons = gtk_window_get_icon_list(GTK_WINDOW(presenter().topLevel(window)->widget()));
    EXPECT_EQ(g_list_length(icons), 1u);
    g_list_free(icons);
    gfx::ImageTable::remove(smallIcon);
    gfx::ImageTable::remove(bigIcon);
}

TEST_F(GtkWindowIconTest, AHiddenWindowIsMadeAtItsFirstShowWithWhatItWasGivenMeanwhile)
{
    RecordingClass::reset();
    // Created without WS_VISIBLE, so the window starts hidden.
    const ui::Window window = ui::createWindow(0, RecordingClass::kName, "later", ui::WS_POPUP, 50, 50, 120, 80);
    gfx::Surface big(32, 32);
    big.clear(0xFF0000FF);
    const gfx::ImageHandle bigIcon = gfx::ImageTable::add(gfx::Image::fromSurface(std::move(big)));
    ui::sendMessage(window, ui::WM_SETICON, ui::ICON_BIG, bigIcon);
    ui::setWindowText(window, "shown");
    // The icon and title given so far are kept until the toolkit window exists.
    EXPECT_EQ(presenter().topLevel(window), nullptr) << "no toolkit window while it is hidden";

    ui::showWindow(window, ui::SW_SHOW);
    ASSERT_NE(presenter().topLevel(window), nullptr);
    GtkWindow* made = GTK_WINDOW(presenter().topLevel(window)->widget());
    // The title set while hidden is the one the window gets at its first show.
    EXPECT_STREQ(gtk_window_get_title(made), "shown");
    GList* icons = gtk_window_get_icon_list(made);
    // Only the big icon was given, so the list holds one icon.
    EXPECT_EQ(g_list_length(icons), 1u);
    g_list_free(icons);
    gfx::ImageTable::remove(bigIcon);
}

} // namespace
