#pragma once
// A headless desktop with a parent window to put controls on, and pictures made on the spot.
#include "platform/gfx/ImageTable.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace skintest {

namespace ui = platform::ui;
namespace gfx = platform::gfx;
using platform::present::headless::HeadlessPresenter;
using ui::Window;

constexpr gfx::Argb kRed = 0xFFFF0000;
constexpr gfx::Argb kGreen = 0xFF00FF00;
constexpr gfx::Argb kBlue = 0xFF0000FF;
constexpr gfx::Argb kYellow = 0xFFFFFF00;
// What the test parent window paints beneath its controls.
constexpr ui::ColorRef kParentColour = 0x404040;
constexpr gfx::Argb kParentArgb = 0xFF404040;

class SkinTest : public ::testing::Test {
protected:
    SkinTest()
    {
        ui::registerClass({ "SkinTestParent", nullptr, 0, ui::Cursor::Arrow, kParentColour });
    }

    ~SkinTest() override
    {
        for (gfx::ImageHandle image : m_images)
            gfx::ImageTable::remove(image);
    }

    // A visible top-level at (100, 100) filled with kParentColour.
    Window parentWindow(int width = 200, int height = 100)
    {
        return ui::createWindow(0, "SkinTestParent", "", ui::WS_POPUP | ui::WS_VISIBLE, 100, 100, width, height);
    }

    // A picture of one colour, or of `colour` with a `mark` pixel at its top-left corner.
    gfx::ImageHandle picture(int width, int height, gfx::Argb colour)
    {
        gfx::Surface surface(width, height);
        surface.clear(colour);
        const gfx::ImageHandle handle = gfx::ImageTable::add(gfx::Image::fromSurface(std::move(surface)));
        m_images.push_back(handle);
        return handle;
    }

    // The centre of a window in screen coordinates.
    static ui::Point centreOf(Window window)
    {
        const ui::Rect r = ui::getWindowRect(window);
        return { r.left + r.width() / 2, r.top + r.height() / 2 };
    }

    HeadlessPresenter screen;
    ui::Desktop desktop { screen };

private:
    std::vector<gfx::ImageHandle> m_images;
};

} // namespace skintest
