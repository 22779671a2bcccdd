#pragma once
// A headless desktop with the skin's resources made from the program's own pictures, and a
// skinnable top-level window.
#include "platform/ui/Input.h"
#include "skin/ControlModule.h"
#include "skin/SkinResources.h"
#include "skin/SkinState.h"
#include "skin/SmartSkin.h"
#include "SkinFixture.h"

#include <fstream>
#include <iterator>
#include <string>

namespace skintest {

inline base::ByteSet assetBytes(const std::string& name)
{
    std::ifstream in(std::string(NIMDESK_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    return base::ByteSet(std::istreambuf_iterator<char>(in), {});
}

class SmartSkinTest : public SkinTest {
protected:
    SmartSkinTest()
    {
        skin::skinState() = {};
        skin::SkinResources::Release();
        skin::SkinResources::Create({ assetBytes("smartskin_frame.png"), assetBytes("smartskin_buttons.bmp"),
            assetBytes("nimdesk.ico") });
    }

    // A visible frame window at (100, 100) with the given extra styles.
    Window frameWindow(std::uint32_t style = ui::WS_MINIMIZEBOX | ui::WS_MAXIMIZEBOX, int width = 400, int height = 300)
    {
        return ui::createWindow(0, ui::kFrameClass, "Skinned", ui::WS_POPUP | ui::WS_VISIBLE | style, 100, 100, width, height);
    }

    static skin::WindowRecord& record(Window window) { return *skin::FindRecord(window); }

    // A point of the window, in screen coordinates.
    static ui::Point at(Window window, int x, int y)
    {
        const ui::Rect r = ui::getWindowRect(window);
        return { r.left + x, r.top + y };
    }

    gfx::Argb shownPixel(Window window, int x, int y)
    {
        screen.settle();
        return screen.snapshotWindow(window).pixel(x, y);
    }

    skin::SmartSkin smartSkin;
};

// Whether two colours are within `tolerance` in every channel.
inline bool near(gfx::Argb a, gfx::Argb b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

} // namespace skintest
