#include "tools/assetgen/Pictures.h"

#include "tools/assetgen/Shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen {

Surface Pictures::dockBack()
{
    Surface s(62, 627);
    // The left edge touches the screen edge, so only the right corners are rounded: the shape
    // reaches past the left side.
    Shapes::roundRect(s, -10, 0, 72, 627, 8, Shapes::vertical(0xF0284A78, 0xF0142640, 0, 627));
    Shapes::roundRectOutline(s, -10, 0.5, 71.5, 626, 8, 1, 0x6090B8F0);
    return s;
}

Surface Pictures::dockButton(ButtonLook look)
{
    Surface s(54, 34);
    if (look == ButtonLook::Over)
        Shapes::roundRect(s, 1, 1, 52, 32, 5, Shapes::vertical(0x50FFFFFF, 0x20FFFFFF, 1, 33));
    if (look == ButtonLook::Down)
        Shapes::roundRect(s, 1, 1, 52, 32, 5, Shapes::solid(0x60000000));
    const double shift = look == ButtonLook::Down ? 1 : 0;
    const Argb glyph = look == ButtonLook::Disabled ? 0x70A0A0A0 : look == ButtonLook::Normal ? 0xD0FFFFFF : 0xFFFFFFFF;
    Shapes::ring(s, 27 + shift, 17 + shift, 9, 2.5, glyph);
    Shapes::circle(s, 27 + shift, 17 + shift, 3.5, glyph);
    return s;
}

Surface Pictures::formBack()
{
    Surface s(375, 38);
    Shapes::roundRect(s, 0, 0, 375, 38, 5, Shapes::vertical(0xF8F4F7FB, 0xF8DCE4EE, 0, 38));
    Shapes::roundRectOutline(s, 0.5, 0.5, 374, 37, 5, 1, 0xFF8CA0B8);
    return s;
}

Surface Pictures::editBack()
{
    Surface s(200, 24);
    Shapes::roundRect(s, 0, 0, 200, 24, 0, Shapes::vertical(0xFFFFFFFF, 0xFFEDF1F5, 0, 24));
    return s;
}

Surface Pictures::closeButton(ButtonLook look)
{
    Surface s(16, 16);
    const Argb back = look == ButtonLook::Over ? 0xFFE04848 : look == ButtonLook::Down ? 0xFFA82828 : 0xFF9AA4B0;
    Shapes::circle(s, 8, 8, 7.5, back);
    Shapes::segment(s, 5, 5, 11, 11, 1.8, 0xFFFFFFFF);
    Shapes::segment(s, 11, 5, 5, 11, 1.8, 0xFFFFFFFF);
    return s;
}

std::vector<Surface> Pictures::loadingFrames()
{
    constexpr int kDots = 8;
    std::vector<Surface> frames;
    for (int frame = 0; frame < kDots; ++frame) {
        Surface s(16, 16);
        for (int dot = 0; dot < kDots; ++dot) {
            const double angle = 2 * std::numbers::pi * dot / kDots;
            // The dot at the head of the turn is the darkest; those behind it fade.
            const int behind = (frame - dot + kDots) % kDots;
            const Argb shade = behind == 0 ? 0xFF1E5AA8 : behind < 3 ? 0xFF6A96CC : 0xFFB8CCE4;
            Shapes::circle(s, 8 + 5.5 * std::sin(angle), 8 - 5.5 * std::cos(angle), 1.7, shade);
        }
        frames.push_back(std::move(s));
    }
    return frames;
}

std::vector<Surface> Pictures::pageLoadingFrames()
{
    constexpr int kDots = 12;
    std::vector<Surface> frames;
    for (int frame = 0; frame < kDots; ++frame) {
        Surface s(70, 70);
        // Opaque white, so nothing shows through where a window cuts out its key colour.
        s.clear(0xFFFFFFFF);
        for (int dot = 0; dot < kDots; ++dot) {
            const double angle = 2 * std::numbers::pi * dot / kDots;
            // The head of the turn is the deepest blue; the dots behind it pale step by step.
            const int behind = (frame - dot + kDots) % kDots;
            const Argb shade = behind == 0 ? 0xFF2F86DA : behind < 3 ? 0xFF5CB8FF : behind < 6 ? 0xFFA8D4FF : 0xFFD2D9E2;
            Shapes::circle(s, 35 + 19 * std::sin(angle), 35 - 19 * std::cos(angle), behind == 0 ? 4.6 : 3.8, shade);
        }
        frames.push_back(std::move(s));
    }
    return frames;
}

Surface Pictures::icon(int size)
{
    Surface s(size, size);
    const double k = size / 16.0;
    Shapes::roundRect(s, 0.5 * k, 0.5 * k, 15 * k, 15 * k, 3 * k, Shapes::vertical(0xFF3C78C8, 0xFF1E4682, 0, size));
    // A cloud of three circles over a flat base.
    Shapes::circle(s, 6 * k, 9 * k, 2.6 * k, 0xFFFFFFFF);
    Shapes::circle(s, 9 * k, 7.5 * k, 3.2 * k, 0xFFFFFFFF);
    Shapes::circle(s, 11.5 * k, 9.5 * k, 2.2 * k, 0xFFFFFFFF);
    Shapes::roundRect(s, 4 * k, 9 * k, 9.5 * k, 2.7 * k, 1.3 * k, Shapes::solid(0xFFFFFFFF));
    return s;
}

Surface Pictures::defaultAvatar()
{
    Surface s(50, 50);
    Shapes::roundRect(s, 0, 0, 50, 50, 0, Shapes::vertical(0xFFE6EAF0, 0xFFC8D0DA, 0, 50));
    Shapes::circle(s, 25, 19, 9, 0xFF8C98A8);
    Shapes::roundRect(s, 9, 31, 32, 30, 14, Shapes::solid(0xFF8C98A8));
    return s;
}

} // namespace assetgen
