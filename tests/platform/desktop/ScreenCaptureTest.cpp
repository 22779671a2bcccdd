/*
 * Checks that captureScreenBitmap gives nothing while no ui::Desktop exists, and gives a decodable
 * BMP of the screen's size once one is built over a 40×30 headless presenter.
 */
#include "platform/desktop/ScreenCapture.h"
#include "platform/gfx/Image.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ScreenCapture, GivesTheScreenAsABitmapFileOrNothingWithoutADesktop)
{
    EXPECT_TRUE(desktop::captureScreenBitmap().empty());

    present::headless::HeadlessPresenter presenter({ 40, 30 });
    ui::Desktop layer(presenter);
    const auto bytes = desktop::captureScreenBitmap();
    ASSERT_FALSE(bytes.empty());
    // The bitmap starts with the "BM" signature.
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    const auto decoded = gfx::Image::decode(bytes);
    EXPECT_EQ(decoded.width(), 40);
    EXPECT_EQ(decoded.height(), 30);
}
