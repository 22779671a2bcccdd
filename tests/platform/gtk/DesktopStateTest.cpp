// What the desktop does to our windows arrives as the layer's messages: iconify and restore, close
// requests, another program taking the focus; owned and topmost windows keep their places on screen.
#include "GtkFixture.h"

#include "platform/present/gtk/GtkTopLevel.h"
#include "platform/ui/Input.h"
#include "platform/ui/Painting.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>

using namespace platform;

namespace {

// The recording lives in a function-local static, so the plain window procedure can reach it. It
// is shared by every test and cleared in SetUp.
std::vector<SeenMessage>& seenStates()
{
    static std::vector<SeenMessage> messages;
    return messages;
}

// Records state messages; WM_CLOSE is answered without destroying, so the test can see the window
// survive a close request it chose to ignore.
ui::LResult keepOnClose(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // Only close, system-command and activation messages are kept; everything else passes through
    // unrecorded.
    if (message == ui::WM_CLOSE || message == ui::WM_SYSCOMMAND || message == ui::WM_ACTIVATE || message == ui::WM_NCACTIVATE)
        seenStates().push_back({ message, wParam, lParam });
    if (message == ui::WM_CLOSE)
        return 0;
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

bool seen(ui::Message message, ui::WParam wParam)
{
    for (const auto& entry : seenStates())
        if (entry.message == message && entry.wParam == wParam)
            return true;
    return false;
}

} // namespace

class GtkDesktopStateTest : public GtkFixture {
protected:
    void SetUp() override
    {
        GtkFixture::SetUp();
        // If the base fixture skipped for lack of a display, nothing else must be set up.
        if (IsSkipped())
            return;
        seenStates().clear();
        // The class is registered in each SetUp, once the fixture has created a fresh desktop.
        ui::registerClass({ "KeepOnClose", &keepOnClose, 0, ui::Cursor::Arrow });
    }

    // A shown top-level of the class that keeps itself on close requests.
    static ui::Window showSolid(const ui::Rect& bounds, gfx::Argb colour, std::uint32_t exStyle = 0, ui::Window owner = {})
    {
        SolidWindow how;
        how.className = "KeepOnClose";
        how.exStyle = exStyle;
        how.owner = owner;
        // SW_SHOWNA shows the window without activating it, so tests that need focus have to click
        // first.
        how.show = ui::SW_SHOWNA;
        return showSolidWindow(bounds, colour, how);
    }

    GdkWindow* native(ui::Window window) { return gtk_widget_get_window(presenter().topLevel(window)->widget()); }

    bool viewable(ui::Window window)
    {
        XWindowAttributes attributes {};
        // IsViewable means the window and all its ancestors are mapped, which a minimised window
        // is not.
        XGetWindowAttributes(GDK_WINDOW_XDISPLAY(native(window)), GDK_WINDOW_XID(native(window)), &attributes);
        return attributes.map_state == IsViewable;
    }
};

TEST_F(GtkDesktopStateTest, MinimiseIconifiesAndTheUserOrTheProgramRestores)
{
    const ui::Window window = showSolid(ui::Rect::fromSize(200, 200, 120, 80), 0xFF30A030);
    ASSERT_TRUE(pumpUntil([&] { return viewable(window); }));

    ui::sendMessage(window, ui::WM_SYSCOMMAND, ui::SC_MINIMIZE, 0);
    EXPECT_TRUE(pumpUntil([&] { return !viewable(window); }));
    EXPECT_TRUE(ui::isIconic(window));

    // The desktop brings it back as a task bar does, by mapping it: the window hears SC_RESTORE.
    seenStates().clear();
    // Mapping the X window directly bypasses the layer, just as an outside program would, so the
    // layer has to notice the change and report it as SC_RESTORE.
    XMapWindow(GDK_WINDOW_XDISPLAY(native(window)), GDK_WINDOW_XID(native(window)));
    EXPECT_TRUE(pumpUntil([&] { return !ui::isIconic(window); }));
    EXPECT_TRUE(seen(ui::WM_SYSCOMMAND, ui::SC_RESTORE));
    EXPECT_TRUE(viewable(window));
    EXPECT_TRUE(screenShows({ 260, 240 }, 0xFF30A030));

    ui::showWindow(window, ui::SW_MINIMIZE);
    ASSERT_TRUE(pumpUntil([&] { return !viewable(window); }));
    // The second restore comes from the program, by sending SC_RESTORE itself after a programmatic
    // minimise.
    ui::sendMessage(window, ui::WM_SYSCOMMAND, ui::SC_RESTORE, 0);
    EXPECT_TRUE(pumpUntil([&] { return viewable(window); }));
    EXPECT_TRUE(screenShows({ 260, 240 }, 0xFF30A030));
}

TEST_F(GtkDesktopStateTest, DesktopCloseRequestArrivesAsCloseAndDestroysNothingByItself)
{
    const ui::Window window = showSolid(ui::Rect::fromSize(200, 200, 120, 80), 0xFF30A030);
    ASSERT_TRUE(pumpUntil([&] { return viewable(window); }));

    // The window manager's close button: WM_PROTOCOLS with WM_DELETE_WINDOW.
    Display* display = GDK_WINDOW_XDISPLAY(native(window));
    // A ClientMessage with format 32 carries the protocol atom in data.l[0] and a timestamp in
    // data.l[1].
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(native(window));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the window, which is
    // this process.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);

    EXPECT_TRUE(pumpUntil([] { return seen(ui::WM_CLOSE, 0); }));
    // The extra pump leaves time for any destruction that would follow the close, so its absence
    // really is checked.
    pump(100);
    EXPECT_TRUE(ui::isWindow(window));
    ASSERT_NE(presenter().topLevel(window), nullptr);
    EXPECT_TRUE(viewable(window));
}

TEST_F(GtkDesktopStateTest, AnotherProgramTakingTheFocusDeactivatesTheActiveWindow)
{
    const ui::Window window = showSolid(ui::Rect::fromSize(200, 200, 120, 80), 0xFF30A030);
    ASSERT_TRUE(pumpUntil([&] { return viewable(window); }));
    // The click gives the window focus; the wait then requires that both the layer and GTK agree
    // it is active.
    xdotool("mousemove 250 230 click 1");
    ASSERT_TRUE(pumpUntil([&] { return ui::getActiveWindow() == window && gtk_window_is_active(GTK_WINDOW(presenter().topLevel(window)->widget())); }));
    seenStates().clear();

    // A window of another client takes the keyboard.
    Display* display = GDK_WINDOW_XDISPLAY(native(window));
    const ::Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 600, 500, 50, 50, 0, 0, 0);
    XMapWindow(display, other);
    // XSync makes sure the new window exists and is mapped before focus is moved to it, since
    // focus cannot go to an unmapped window.
    XSync(display, False);
    pump(100);
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    XFlush(display);

    EXPECT_TRUE(pumpUntil([] { return seen(ui::WM_ACTIVATE, ui::WA_INACTIVE); }));
    EXPECT_TRUE(seen(ui::WM_NCACTIVATE, 0));
    // After the deactivation no window of the layer counts as active.
    EXPECT_EQ(ui::getActiveWindow(), ui::Window {});
    XDestroyWindow(display, other);
    XFlush(display);
}

TEST_F(GtkDesktopStateTest, OwnedWindowStaysAboveItsOwnerWhenTheOwnerIsRaised)
{
    const ui::Window owner = showSolid(ui::Rect::fromSize(200, 200, 200, 150), 0xFF2040E0);
    showSolid(ui::Rect::fromSize(300, 250, 150, 100), 0xFFE02020, 0, owner);
    ASSERT_TRUE(screenShows({ 350, 300 }, 0xFFE02020));

    // The owner is raised to the top without moving, resizing or activating it; the owned window
    // must still cover it at (350, 300).
    ui::setWindowPos(owner, ui::ZOrder::Top, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_NOACTIVATE);
    pump(200);
    EXPECT_TRUE(screenShows({ 350, 300 }, 0xFFE02020));
    // (250, 230) lies inside the owner only, so it shows the owner's blue.
    EXPECT_TRUE(screenShows({ 250, 230 }, 0xFF2040E0));
}

TEST_F(GtkDesktopStateTest, TopmostWindowStaysTopmostAfterItsStyleChanges)
{
    const ui::Window topmost = showSolid(ui::Rect::fromSize(100, 100, 100, 100), 0xFF20C020, ui::WS_EX_TOPMOST);
    // Replacing the extended style with WS_EX_LAYERED alone drops WS_EX_TOPMOST from the value,
    // yet the window must stay above the normal one.
    ui::setWindowExStyle(topmost, ui::WS_EX_LAYERED);
    pump(100);
    showSolid(ui::Rect::fromSize(150, 150, 100, 100), 0xFF2040E0);
    EXPECT_TRUE(screenShows({ 225, 225 }, 0xFF2040E0));
    // The topmost window covers 100–199 and the later one 150–249, so (175, 175) is in the overlap
    // and (225, 225) only in the later window.
    EXPECT_TRUE(screenShows({ 175, 175 }, 0xFF20C020));
}

TEST_F(GtkDesktopStateTest, WholeWindowOpacityReachesWhatIsDrawnOverThePicture)
{
    const ui::Window window = showSolid(ui::Rect::fromSize(200, 200, 120, 80), 0xFF30A030);
    ui::setLayeredWindowAttributes(window, 0, 128, ui::LWA_ALPHA);
    pump(50);
    // An alpha of 128 maps to a container opacity of 128/255, about 0.502.
    EXPECT_NEAR(gtk_widget_get_opacity(presenter().topLevel(window)->container()), 128 / 255.0, 0.01);
    // A flags value of 0 clears LWA_ALPHA, so opacity returns to 1 even though 255 is passed.
    ui::setLayeredWindowAttributes(window, 0, 255, 0);
    pump(50);
    EXPECT_NEAR(gtk_widget_get_opacity(presenter().topLevel(window)->container()), 1.0, 0.01);
}
