#include "tools/assetgen/StripPictures.h"

#include "tools/assetgen/Glyphs.h"

namespace assetgen {

namespace {

Argb inkOf(ButtonLook look) { return look == ButtonLook::Normal ? 0xE8FFFFFF : 0xFFFFFFFF; }

// A glass button face: faint at rest, lit under the pointer.
void buttonFace(Surface& s, ButtonLook look)
{
    const double w = s.width(), h = s.height();
    if (look == ButtonLook::Normal) {
        Shapes::roundRect(s, 0, 0, w, h, 5, Shapes::vertical(0x30FFFFFF, 0x10FFFFFF, 0, h));
        Shapes::roundRectOutline(s, 0.5, 0.5, w - 1, h - 1, 5, 1, 0x40FFFFFF);
    } else {
        Style::hoverPlate(s, RectF(0, 0, w, h), 5);
    }
}

} // namespace

Surface StripPictures::stripBack()
{
    return Style::glass(350, 65, 8, GlassEdge::AttachedLeft);
}

Surface StripPictures::exitBack(GlassEdge edge)
{
    Surface s = Style::glass(350, 65, 8, edge);
    Glyphs::draw(s, Glyph::Power, 82, 16, 15, Style::kAccent);
    Style::caption(s, "确定要退出Nimbo盒子吗？", RectF(92, 5, 176, 22), Style::font(13, true), Style::kCaption);
    return s;
}

Surface StripPictures::switchButton(std::string_view caption, int width, SwitchState state, ButtonLook look)
{
    Surface s(width, 26);
    buttonFace(s, look);
    const double trackX = width - 33;
    Style::caption(s, caption, RectF(4, 0, trackX - 6, 26), Style::font(12, true), inkOf(look));
    // The toggle: a pill lit in the accent colour with its knob right when on, grey and left when off.
    const bool on = state == SwitchState::On;
    Shapes::roundRect(s, trackX, 6, 28, 14, 7,
        on ? Shapes::vertical(Style::kAccent, Style::kAccentDeep, 6, 20) : Shapes::solid(0xFF5A6878));
    Shapes::roundRectOutline(s, trackX + 0.5, 6.5, 27, 13, 6.5, 1, on ? 0x80FFFFFF : 0x50FFFFFF);
    Shapes::circle(s, on ? trackX + 21 : trackX + 7, 13, 5.2, look == ButtonLook::Normal ? 0xFFF0F4F8 : 0xFFFFFFFF);
    return s;
}

Surface StripPictures::plainButton(std::string_view caption, int width, ButtonLook look)
{
    Surface s(width, 26);
    buttonFace(s, look);
    Style::caption(s, caption, RectF(0, 0, width, 26), Style::font(12, true), inkOf(look));
    return s;
}

Surface StripPictures::confirmButton(ButtonLook look)
{
    Surface s(50, 25);
    const bool over = look != ButtonLook::Normal;
    Shapes::roundRect(s, 0, 0, 50, 25, 5,
        Shapes::vertical(over ? 0xFF86CCFF : Style::kAccent, over ? 0xFF3C96EA : Style::kAccentDeep, 0, 25));
    Style::gloss(s, RectF(1, 1, 48, 12), 4, 11, 0x50FFFFFF);
    Shapes::roundRectOutline(s, 0.5, 0.5, 49, 24, 5, 1, over ? 0xC0FFFFFF : 0x70FFFFFF);
    Style::caption(s, "确定", RectF(0, 0, 50, 25), Style::font(13, true), 0xFFFFFFFF);
    return s;
}

Surface StripPictures::cancelButton(ButtonLook look)
{
    Surface s(50, 25);
    buttonFace(s, look);
    Style::caption(s, "取消", RectF(0, 0, 50, 25), Style::font(13, true), inkOf(look));
    return s;
}

Surface StripPictures::signOutButton()
{
    Surface s(18, 11);
    Shapes::roundRect(s, 0, 0, 18, 11, 3, Shapes::vertical(0xFFE46A5C, 0xFFB8392E, 0, 11));
    Shapes::segment(s, 6.5, 3, 11.5, 8, 1.5, 0xFFFFFFFF);
    Shapes::segment(s, 11.5, 3, 6.5, 8, 1.5, 0xFFFFFFFF);
    return s;
}

Surface StripPictures::accountCard()
{
    Surface s(315, 65);
    // Clear around one rule, drawn pixel by pixel with no blending: the card lies over the account
    // strip, which shows through everywhere but the rule and the texts.
    for (int x = 12; x < 303; ++x)
        s.setPixel(x, 33, 0xFF4A6A94);
    return s;
}

Surface StripPictures::noticeBubble()
{
    Surface s = Style::glass(350, 38, 10, GlassEdge::Floating);
    Shapes::circle(s, 16, 19, 3, Style::kAccent);
    return s;
}

Surface StripPictures::screenshotDialog()
{
    Surface s = Style::glass(462, 123, 8, GlassEdge::Floating);
    Glyphs::draw(s, Glyph::Camera, 438, 22, 22, 0x60FFFFFF);
    Shapes::segment(s, 10, 44.5, 452, 44.5, 1, 0x40000000);
    Shapes::segment(s, 10, 45.5, 452, 45.5, 1, 0x28FFFFFF);
    // The text field: white, sunk by a darker top edge.
    Shapes::roundRect(s, 10, 55, 439, 27, 3, Shapes::solid(0xFF0E1B2E));
    Shapes::roundRect(s, 11, 56, 437, 25, 2, Shapes::vertical(0xFFEEF2F7, 0xFFFFFFFF, 56, 64));
    return s;
}

Surface StripPictures::avatarFrame()
{
    Surface s(52, 52);
    // Square and opaque: the window around it is cut out by key colour, which leaves no room for
    // soft edges.
    for (int i = 0; i < 52; ++i) {
        s.setPixel(i, 0, 0xFFD6E4F4);
        s.setPixel(i, 51, 0xFF8EA6C4);
        s.setPixel(0, i, 0xFFC4D6EC);
        s.setPixel(51, i, 0xFFA4B8D2);
    }
    return s;
}

} // namespace assetgen
