// The tab strip, its pages and the status text of skinned windows.
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"
#include "SmartSkinFixture.h"

#include <vector>

namespace skintest {
namespace {

class SkinTabsTest : public SmartSkinTest {
protected:
    // X positions of the tab tiles, in element order.
    std::vector<int> tileXs(Window window)
    {
        std::vector<int> xs;
        for (const skin::Element& element : record(window).elements)
            if (element.kind == skin::kTabTile)
                xs.push_back(element.x);
        return xs;
    }

    // A visible 10 by 10 child of the frame class to serve as a tab page; its size is replaced
    // once it is fitted to the panel.
    Window page(Window parent)
    {
        return ui::createWindow(0, ui::kFrameClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 0, 0, 10, 10, parent);
    }
};

TEST_F(SkinTabsTest, TheFirstTabRaisesTheBannerAndTilesGoInStepsOf62)
{
    const Window window = frameWindow();
    smartSkin.Skin(window, { .bannerHeight = 60 });
    // Adding the first tab raises the banner height from 60 to 80 and puts a 60 by 52 tile at (5,
    // 27), marked selected.
    ASSERT_TRUE(smartSkin.AddTab(window, "one", {}, page(window)));
    EXPECT_EQ(ui::getProperty(window, skin::kBannerHeightProperty), 80);
    const skin::Element& first = record(window).elements.back();
    EXPECT_EQ(first.rect, ui::Rect::fromSize(5, 27, 60, 52));
    EXPECT_TRUE(first.selected);
    ASSERT_TRUE(smartSkin.AddTab(window, "two", {}, page(window)));
    // The second tile follows at 5 + 62 = 67 and is not selected.
    EXPECT_EQ(tileXs(window), (std::vector<int> { 5, 67 }));
    EXPECT_FALSE(record(window).elements.back().selected);
    // AddTab fails on a window that was never skinned.
    EXPECT_FALSE(smartSkin.AddTab(frameWindow(), "unskinned", {}, {}));
}

TEST_F(SkinTabsTest, SelectingShowsOnePageFittedIntoThePanel)
{
    const Window window = frameWindow();
    smartSkin.Skin(window);
    const Window pageOne = page(window), pageTwo = page(window);
    smartSkin.AddTab(window, "one", {}, pageOne);
    smartSkin.AddTab(window, "two", {}, pageTwo);
    // The first tile is marked selected, but its page waits for a selection.
    EXPECT_FALSE(ui::isWindowVisible(pageOne));

    // Selecting an unknown name fails and shows no page.
    EXPECT_FALSE(smartSkin.SelectTab(window, "three"));
    EXPECT_FALSE(ui::isWindowVisible(pageOne));
    EXPECT_FALSE(ui::isWindowVisible(pageTwo));

    ASSERT_TRUE(smartSkin.SelectTab(window, "two"));
    EXPECT_TRUE(ui::isWindowVisible(pageTwo));
    EXPECT_FALSE(ui::isWindowVisible(pageOne));
    // The second-to-last element is tile one, which loses its selected mark.
    EXPECT_FALSE(record(window).elements.end()[-2].selected);
    // The page fills the panel: 3 pixels in from each side, 81 below the top and above the
    // 26-pixel status band and 3-pixel bottom edge, giving 394 by 190 at (103, 181).
    EXPECT_EQ(ui::getWindowRect(pageTwo), ui::Rect::fromSize(100 + 3, 100 + 81, 400 - 6, 300 - 81 - 26 - 3));

    // A click on the other tile selects it back; the size follows the window.
    screen.click(at(window, 5 + 30, 27 + 20));
    EXPECT_TRUE(ui::isWindowVisible(pageOne));
    EXPECT_FALSE(ui::isWindowVisible(pageTwo));
    ui::moveWindow(window, 100, 100, 500, 400);
    EXPECT_EQ(ui::getWindowRect(pageOne).width(), 500 - 6);
}

TEST_F(SkinTabsTest, APageMadeElsewhereMovesIntoThePanelAsACaptionlessChild)
{
    const Window window = frameWindow();
    smartSkin.Skin(window);
    // A popup with a caption and no parent, not yet a child of the skinned window.
    const Window loose = ui::createWindow(0, ui::kFrameClass, "", ui::WS_POPUP | ui::WS_CAPTION, 0, 0, 10, 10, {});
    smartSkin.AddTab(window, "loose", {}, loose);
    ASSERT_TRUE(smartSkin.SelectTab(window, "loose"));
    EXPECT_EQ(ui::getParent(loose), window);
    // Of these three style bits only WS_CHILD remains.
    EXPECT_EQ(ui::getWindowStyle(loose) & (ui::WS_POPUP | ui::WS_CAPTION | ui::WS_CHILD), ui::WS_CHILD);
    EXPECT_EQ(ui::getWindowRect(loose), ui::Rect::fromSize(100 + 3, 100 + 81, 400 - 6, 300 - 81 - 26 - 3));
}

TEST_F(SkinTabsTest, RemovingATileClosesUpTheStripAndClicksStillReachTheRightTile)
{
    static int clicks = 0;
    clicks = 0;
    const Window window = frameWindow();
    smartSkin.Skin(window);
    smartSkin.AddTab(window, "one", {}, page(window));
    smartSkin.AddTab(window, "two", {}, page(window));
    // The third tile has a click routine and no page; the count is static because the lambda
    // cannot capture.
    smartSkin.AddTab(window, "three", {}, {}, [](std::intptr_t, std::intptr_t, std::intptr_t) { ++clicks; });
    EXPECT_FALSE(smartSkin.RemoveTab(window, "four"));
    ASSERT_TRUE(smartSkin.RemoveTab(window, "one"));
    // Tiles were at 5, 67 and 129; removing one moves the other two left to 5 and 67.
    EXPECT_EQ(tileXs(window), (std::vector<int> { 5, 67 }));
    // The element count kept in the record still matches the vector after removal.
    EXPECT_EQ(record(window).elementCount, static_cast<int>(record(window).elements.size()));

    // x 97 lies in the tile at 67, now tile three, so its routine runs once.
    screen.click(at(window, 67 + 30, 27 + 20));
    EXPECT_EQ(clicks, 1);
    // The status text still reaches its own element.
    EXPECT_TRUE(smartSkin.SetStatusText(window, "ready"));
    EXPECT_EQ(record(window).element(record(window).statusIndex)->text, "ready");
}

TEST_F(SkinTabsTest, StatusTextIsDrawnInTheStatusBand)
{
    const Window window = frameWindow();
    smartSkin.Skin(window);
    const gfx::Surface before = screen.snapshotWindow(window);
    ASSERT_TRUE(smartSkin.SetStatusText(window, "Status text WWW"));
    screen.settle();
    const gfx::Surface after = screen.snapshotWindow(window);
    int changed = 0;
    // Counts changed pixels in the status band, rows 271 to 296 and columns 5 to 119.
    for (int y = 300 - 29; y < 300 - 3; ++y)
        for (int x = 5; x < 120; ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(changed, 50);

    const Window bare = frameWindow();
    // With a status height of 0 there is no status element, so SetStatusText fails.
    smartSkin.Skin(bare, { .statusHeight = 0 });
    EXPECT_FALSE(smartSkin.SetStatusText(bare, "nowhere"));
}

TEST_F(SkinTabsTest, TileIconsComeFromIcoBytesOrAHandleElseTheDefault)
{
    const Window window = frameWindow();
    smartSkin.Skin(window);
    const gfx::ImageHandle own = picture(32, 32, kGreen);
    // The handle written as four little-endian bytes is taken as the handle itself.
    const base::ByteSet handleBytes { static_cast<std::uint8_t>(own), static_cast<std::uint8_t>(own >> 8),
        static_cast<std::uint8_t>(own >> 16), static_cast<std::uint8_t>(own >> 24) };
    smartSkin.AddTab(window, "handle", handleBytes, {});
    // ICO bytes are decoded into a new image 32 pixels wide.
    smartSkin.AddTab(window, "ico", assetBytes("nimdesk.ico"), {});
    // Bytes that are neither give the default tab icon.
    smartSkin.AddTab(window, "junk", base::toByteSet("junk"), {});
    const auto& elements = record(window).elements;
    EXPECT_EQ(elements.end()[-3].icon, own);
    EXPECT_EQ(gfx::ImageTable::find(elements.end()[-2].icon).width(), 32);
    EXPECT_EQ(elements.end()[-1].icon, skin::SkinResources::Get()->defaultTabIcon);
    // The first tile's icon sits 14 pixels right and 2 down inside it, so (24, 34) is 5 pixels
    // into that green picture.
    EXPECT_EQ(shownPixel(window, 5 + 14 + 5, 27 + 2 + 5), kGreen);
    // The decoded icon goes with its tile.
    const int kept = gfx::ImageTable::size();
    smartSkin.RemoveTab(window, "ico");
    EXPECT_EQ(gfx::ImageTable::size(), kept - 1);
}

} // namespace
} // namespace skintest
