// The skin's data and painting: heights, caption-button layout, banner placement and fades,
// status bar and grip, reskinning, the client area.
#include "platform/gfx/ImageEncoder.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"
#include "SmartSkinFixture.h"

#include <vector>

namespace skintest {
namespace {

std::vector<int> captionXs(const skin::WindowRecord& record)
{
    std::vector<int> xs;
    for (const skin::Element& element : record.elements)
        if (element.kind == skin::kCaptionButton)
            xs.push_back(element.x);
    return xs;
}

TEST_F(SmartSkinTest, SkinRaisesLowBannersAndRegistersTheWindowOnce)
{
    const Window window = frameWindow();
    ASSERT_TRUE(smartSkin.Skin(window, { .bannerHeight = 10 }));
    EXPECT_EQ(ui::getProperty(window, skin::kBannerHeightProperty), 26);
    EXPECT_EQ(ui::getProperty(window, skin::kStatusHeightProperty), 26);
    EXPECT_EQ(ui::getProperty(window, skin::kDuiIndexProperty), 1);
    EXPECT_EQ(ui::getWindowStyle(window) & ui::WS_CAPTION, 0u);
    const int buttons = record(window).elementCount;
    const int rebuilds = ui::getProperty(window, skin::kSkinCacheBitmapProperty);

    // A second Skin with a new banner height rebuilds the cache but adds no second set of buttons.
    ASSERT_TRUE(smartSkin.Skin(window, { .bannerHeight = 40 }));
    EXPECT_EQ(ui::getProperty(window, skin::kBannerHeightProperty), 40);
    EXPECT_EQ(record(window).elementCount, buttons);
    EXPECT_EQ(ui::getProperty(window, skin::kSkinCacheBitmapProperty), rebuilds + 1);
    EXPECT_EQ(skin::skinState().windowRecords.size(), 1u);
    EXPECT_FALSE(smartSkin.Skin(Window { 9999 }));
}

TEST_F(SmartSkinTest, CaptionButtonsRunLeftFromTheRightEdge)
{
    constexpr int kW = 400;
    const struct {
        std::uint32_t style;
        bool menu, help;
        std::vector<int> xs; // in element order: close, [maximise, restore], [minimise], [menu], [help]
    } cases[] = {
        { ui::WS_MINIMIZEBOX, false, false, { kW - 45, kW - 72 } },
        { ui::WS_MINIMIZEBOX | ui::WS_MAXIMIZEBOX, false, false, { kW - 45, kW - 72, kW - 72, kW - 99 } },
        { ui::WS_MINIMIZEBOX | ui::WS_MAXIMIZEBOX, true, true, { kW - 45, kW - 72, kW - 72, kW - 99, kW - 126, kW - 153 } },
    };
    for (const auto& c : cases) {
        const Window window = frameWindow(c.style, kW);
        smartSkin.Skin(window, { .helpButton = c.help, .menuButton = c.menu });
        EXPECT_EQ(captionXs(record(window)), c.xs) << "style " << c.style;
        // Of the maximise/restore pair only maximise shows on a normal window.
        if (c.style & ui::WS_MAXIMIZEBOX) {
            EXPECT_TRUE(record(window).elements[1].visible);
            EXPECT_FALSE(record(window).elements[2].visible);
        }
        ui::destroyWindow(window);
    }
}

TEST_F(SmartSkinTest, NarrowBannerStandsAtTheRightEdgeAndMeltsIntoTheBackground)
{
    // 200 x 90: red with a blue right quarter, so its average differs from both.
    gfx::Surface picture(200, 90);
    picture.clear(kRed);
    for (int y = 0; y < 90; ++y)
        for (int x = 150; x < 200; ++x)
            picture.setPixel(x, y, kBlue);
    ASSERT_TRUE(smartSkin.LoadSkinImageBytes(gfx::ImageEncoder::png(picture)));
    const ui::ColorRef average = skin::skinState().skinColour;
    EXPECT_TRUE(near(skin::ToArgb(average, 255), 0xFFBF003F, 2)) << std::hex << average;

    const Window window = frameWindow(0, 500);
    smartSkin.Skin(window);
    const int left = 500 - 200, y = 79; // just above the banner's lower fade
    EXPECT_TRUE(near(shownPixel(window, left + 190, y), kBlue, 12));
    // At its left edge the picture is covered by the background colour, fading out to the right.
    EXPECT_TRUE(near(shownPixel(window, left + 1, y), skin::ToArgb(average, 255), 12));
    EXPECT_TRUE(near(shownPixel(window, left - 20, y), skin::ToArgb(average, 255), 12));
    const gfx::Argb halfway = shownPixel(window, left + 75, y);
    EXPECT_FALSE(near(halfway, kRed, 12));
    EXPECT_FALSE(near(halfway, skin::ToArgb(average, 255), 12));
}

TEST_F(SmartSkinTest, StatusTextNarrowsForTheGripWhichShowsOnlyWhileNotMaximised)
{
    const Window plain = frameWindow(ui::WS_MAXIMIZEBOX);
    const Window sizable = frameWindow(ui::WS_MAXIMIZEBOX);
    smartSkin.Skin(plain);
    smartSkin.Skin(sizable, { .sizable = true });
    const skin::Element& plainStatus = *record(plain).element(record(plain).statusIndex);
    const skin::Element& sizableStatus = *record(sizable).element(record(sizable).statusIndex);
    EXPECT_EQ(plainStatus.rect, ui::Rect::fromSize(5, 300 - 26 - 3, 390, 26));
    EXPECT_EQ(sizableStatus.rect, ui::Rect::fromSize(5, 300 - 26 - 3, 380, 26));

    const int gripX = 400 - 7, gripY = 300 - 7;
    EXPECT_NE(shownPixel(sizable, gripX, gripY), shownPixel(plain, gripX, gripY));
    ui::sendMessage(sizable, ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE, 0);
    const ui::Rect maximised = ui::getWindowRect(sizable);
    ui::sendMessage(plain, ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE, 0);
    EXPECT_EQ(shownPixel(sizable, maximised.width() - 7, maximised.height() - 7),
        shownPixel(plain, maximised.width() - 7, maximised.height() - 7));
}

TEST_F(SmartSkinTest, TheWholeWindowIsClientAreaAndPaintsFromTheCache)
{
    const Window window = ui::createWindow(0, ui::kFrameClass, "Skinned", ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION,
        100, 100, 300, 200);
    smartSkin.SetFaceColour(0x00FF00);
    smartSkin.Skin(window);
    EXPECT_EQ(ui::getClientRect(window), ui::Rect::fromSize(0, 0, 300, 200));
    EXPECT_EQ(shownPixel(window, 150, 120), kGreen); // the client panel in the face colour
    EXPECT_EQ(smartSkin.GetFaceColour(), 0x00FF00u);
    smartSkin.SetFaceColour(ui::kNoColour); // back to the system's face colour, repainted
    EXPECT_EQ(smartSkin.GetFaceColour(), 0xF0F0F0u);
    EXPECT_EQ(shownPixel(window, 150, 120), 0xFFF0F0F0u);
    smartSkin.SetFaceColour(0x00FF00);
    // The window is shaped to its slightly rounded frame.
    ASSERT_TRUE(ui::getWindowRegion(window).has_value());
    EXPECT_EQ(ui::getWindowRegion(window)->bounds(), ui::Rect::fromSize(0, 0, 300, 200));
}

TEST_F(SmartSkinTest, SetSkinColourDropsTheBannerAndRecolours)
{
    ASSERT_TRUE(smartSkin.LoadSkinImageBytes(assetBytes("smartskin_banner.png")));
    EXPECT_FALSE(smartSkin.LoadSkinImageBytes(base::toByteSet("not a picture")));
    EXPECT_TRUE(skin::skinState().skinImage.has_value());
    const Window window = frameWindow(0, 600);
    smartSkin.Skin(window);
    smartSkin.SetSkinColour(0x0000FF);
    EXPECT_FALSE(skin::skinState().skinImage.has_value());
    EXPECT_TRUE(near(shownPixel(window, 300, 60), kRed, 40)); // background under the thin gloss
}

TEST_F(SmartSkinTest, TheSharedPicturesAreDecodedWhenFirstDrawn)
{
    // Only a picture file's first bytes are looked at when the resources are made: a sprite that
    // would not decode is taken, and a file that is no picture at all is refused.
    skin::SkinResources::Release();
    base::ByteSet cutPng = assetBytes("smartskin_frame.png");
    cutPng.resize(40);
    EXPECT_TRUE(skin::SkinResources::Create({ cutPng, assetBytes("smartskin_buttons.bmp"), {} }));
    EXPECT_TRUE(skin::SkinResources::Get()->frameSprite().isNull()) << "it draws nothing";
    EXPECT_EQ(skin::SkinResources::Get()->defaultIcon, 0) << "no icon, no default";
    skin::SkinResources::Release();
    EXPECT_FALSE(skin::SkinResources::Create({ base::ByteSet { '<', 'h', 't', 'm', 'l', '>' },
        assetBytes("smartskin_buttons.bmp"), {} }));

    // The program's own pictures draw as before.
    EXPECT_TRUE(skin::SkinResources::Create({ assetBytes("smartskin_frame.png"), assetBytes("smartskin_buttons.bmp"),
        assetBytes("nimdesk.ico") }));
    EXPECT_EQ(skin::SkinResources::Get()->frameSprite().frame().width(), 205);
    EXPECT_FALSE(gfx::ImageTable::find(skin::SkinResources::Get()->defaultIcon).isNull());
}

} // namespace
} // namespace skintest
