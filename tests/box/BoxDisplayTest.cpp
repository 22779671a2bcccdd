// The box on a real display: its windows found by X role where the layer put them, their pixels
// on the screen, and a web window showing a stand-in page.
#include "BoxFixture.h"

#include "box/windows/WebWindow.h"
#include "tests/platform/gtk/GtkFixture.h"
#include "tests/support/StandinServer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace boxtest;

namespace {

// Where the box's shown window with that role is, as the X server says.
std::optional<ui::Rect> shownWindowWithRole(const std::string& role)
{
    // The script gets the role as its argument, and its output is read as four
    // whitespace-separated integers: left, top, width and height.
    const std::string command = "bash " NIMDESK_SOURCE_DIR "/scripts/window-place " + role;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    int left = 0, top = 0, width = 0, height = 0;
    // Output that does not start with four integers, or a script exiting non-zero, counts as no
    // shown window, so awaitRole can keep polling.
    const int read = std::fscanf(pipe, "%d %d %d %d", &left, &top, &width, &height);
    const int status = ::pclose(pipe);
    if (read != 4 || status != 0)
        return std::nullopt;
    return ui::Rect::fromSize(left, top, width, height);
}

// True when red, green and blue are each within 8 of 0x50, the grey that opaquePicture paints;
// only the low three bytes are compared. For example 0x554A58 passes, since its channels are off
// by 5, 6 and 8.
bool isOpaqueGrey(platform::gfx::Argb pixel)
{
    const auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
    return std::abs(channel(16) - 0x50) <= 8 && std::abs(channel(8) - 0x50) <= 8 && std::abs(channel(0) - 0x50) <= 8;
}

class BoxOnDisplay : public GtkFixture {
protected:
    void SetUp() override
    {
        // The shell is built only after the GTK fixture's own set-up, and not at all when that
        // set-up skipped or failed.
        GtkFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        shell = std::make_unique<box::BoxShell>(testServices(updateChecks), opaquePicture);
    }
    void TearDown() override
    {
        // The shell goes first, so its windows are released while the fixture's display is still
        // up.
        shell.reset();
        GtkFixture::TearDown();
    }
    bool showsGreyAt(ui::Point point)
    {
        platform::gfx::Argb seen = 0;
        // Each poll captures the screen again; seen keeps the last pixel read, so a timeout
        // reports it in hex with its point.
        const bool grey = pumpUntil([&] { return isOpaqueGrey(seen = presenter().captureScreen().pixel(point.x, point.y)); }, 3000);
        if (!grey)
            ADD_FAILURE() << std::hex << "pixel " << seen << " at " << std::dec << point.x << ", " << point.y;
        return grey;
    }
    std::optional<ui::Rect> awaitRole(const std::string& role)
    {
        std::optional<ui::Rect> place;
        // Asks the X server again on every pump until the role shows or the 5000 limit passes; on
        // timeout the empty optional is returned.
        pumpUntil([&] { return (place = shownWindowWithRole(role)).has_value(); }, 5000);
        return place;
    }

    int updateChecks { 0 };
    std::unique_ptr<box::BoxShell> shell;
};

TEST_F(BoxOnDisplay, TheBarAndAPanelAreFoundByRoleAtTheirPlaces)
{
    ASSERT_TRUE(shell->start());
    const ui::Rect bar = shell->window("MainBar")->rect();
    // On the bar, clear of its buttons, so the dock keeps it where it is.
    xdotool("mousemove 31 " + std::to_string(bar.top + 520));
    // The rectangle the X server reports must equal the one the box computed, and its left of 0
    // shows the bar is docked.
    const std::optional<ui::Rect> shownBar = awaitRole("MainBar");
    ASSERT_TRUE(shownBar);
    EXPECT_EQ(*shownBar, bar);
    EXPECT_EQ(shownBar->left, 0);
    // Column 61 is the last one of the 62-wide bar, so the grey picture must be on screen there.
    EXPECT_TRUE(showsGreyAt({ 61, bar.top + 300 }));
    // No panel yet, because the pointer has touched no button.
    EXPECT_FALSE(shownWindowWithRole("MusicPanel"));

    const ui::Rect music = ui::getWindowRect(shell->window("MainBar")->control("按钮1"));
    xdotool("mousemove " + std::to_string(music.left + 20) + " " + std::to_string(music.top + 20));
    const std::optional<ui::Rect> panel = awaitRole("MusicPanel");
    ASSERT_TRUE(panel);
    // The panel opens at x 62, right against the bar, and 40 below the bar's top, the same place
    // besideBar gives in the dock rules.
    EXPECT_EQ(*panel, ui::Rect::fromSize(62, bar.top + 40, 370, 333));
    EXPECT_TRUE(showsGreyAt({ 62 + 200, bar.top + 40 + 150 }));
}

TEST_F(BoxOnDisplay, AWebWindowShowsAStandInPage)
{
    testsupport::StandinServer server;
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(shell->start());
    box::PrepareWebWindow(*shell, box::WebGroup::LifeAndShopping);
    ASSERT_TRUE(box::OpenInWebWindow(*shell, "BrowseWindow", 600, 400, server.baseUrl() + "sina1/put.php",
        "页面"_gbk, false));
    const ui::Window view = shell->window("BrowseWindow")->control("互联网浏览器1");
    // The control turns visible only once the page has loaded, hence the long 30000 limit.
    EXPECT_TRUE(pumpUntil([&] { return ui::isWindowVisible(view); }, 30000)) << "the page never reported loaded";
    const std::optional<ui::Rect> shown = awaitRole("BrowseWindow");
    ASSERT_TRUE(shown);
    // This is a 600 x 400 window centred on a 1280 x 768 screen: (1280 - 600) / 2 = 340 and (768 -
    // 400) / 2 = 184.
    EXPECT_EQ(*shown, ui::Rect::fromSize(340, 184, 600, 400));
}

} // namespace
