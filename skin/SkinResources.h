#pragma once
// The drawing resources every skinned window shares, made once at start-up: the frame and button
// sprites, the default icons, the caption fonts, the text colours, the face colour and the font
// for buttons that have none. The pictures are decoded the first time they are drawn: only
// skinned windows use them, and none may be shown for a long time.
#include "base/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageData.h"

namespace skin {

class SkinResources {
public:
    // The pictures the application carries.
    struct Pictures {
        base::ByteSet frameSprite;  // 205 x 260 PNG with alpha
        base::ByteSet buttonSprite; // 160 x 55 BMP
        base::ByteSet programIcon;  // .ico: the default window icon and the default tab icon
    };

    // Makes the resources from the application's pictures. False (and nothing changed) when they
    // exist already or a sprite is no picture file; a missing icon only leaves the defaults empty.
    // A sprite or icon that turns out not to decode draws nothing.
    static bool Create(const Pictures& pictures);
    // The resources; null before Create.
    static SkinResources* Get();
    // Drops the resources (the program's exit; tests that start over).
    static void Release();

    ~SkinResources();
    SkinResources(const SkinResources&) = delete;
    SkinResources& operator=(const SkinResources&) = delete;

    platform::gfx::Image frameSprite() const { return platform::gfx::ImageTable::find(m_frameSprite); }
    platform::gfx::Image buttonSprite() const { return platform::gfx::ImageTable::find(m_buttonSprite); }
    platform::gfx::ImageHandle defaultIcon { 0 };    // 16 x 16, for windows without a small icon
    platform::gfx::ImageHandle defaultTabIcon { 0 }; // 32 x 32, for tiles whose icon cannot be made
    platform::gfx::Font titleFont { "宋体", 12, true };
    platform::gfx::Font elementFont { "宋体", 12, false };
    platform::gfx::Argb haloColour { 0x5A000000 };
    platform::gfx::Argb textColour { 0xFFFFFFFF };
    platform::gfx::Argb panelPen { 0x96000000 };
    platform::ui::ColorRef faceColour { 0 };
    platform::ui::FontHandle fallbackFont { 0 };

private:
    SkinResources() = default;

    platform::gfx::ImageHandle m_frameSprite { 0 };
    platform::gfx::ImageHandle m_buttonSprite { 0 };
};

} // namespace skin
