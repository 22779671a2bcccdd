/*
 * Draws the category panel backs and their shortcut tiles from one static table that gives each
 * panel's file prefix, hue, header glyph and shortcuts. back paints glass with a header lit in the
 * panel's hue. tile paints a rounded coloured face whose hue shifts with the shortcut's position,
 * the mark in the largest bold font that fits, and a small badge glyph. AssetList walks the same
 * table to name files, so the table's order and shortcut counts decide which files exist.
 */
#include "tools/assetgen/PanelPictures.h"

#include "platform/gfx/Painter.h"
#include "tools/assetgen/Style.h"

#include <algorithm>

namespace assetgen {

namespace {

constexpr int kWidth = 370;
constexpr int kHeight = 333;
constexpr double kHeaderHeight = 36;

// The largest bold size, up to 19 pixels, at which `mark` fits the tile's 40-pixel face.
platform::gfx::Font markFont(std::string_view mark)
{
    // Tries sizes from 19 down to 11 and returns 11 even if the mark is still wider than 40
    // pixels, which leaves margin on the 50-wide face.
    for (int size = 19;; --size) {
        const platform::gfx::Font font = Style::font(size, true);
        if (size <= 11 || platform::gfx::Painter::measureText(mark, font).x <= 40)
            return font;
    }
}

} // namespace

const std::vector<PanelLook>& PanelPictures::panels()
{
    // Built once on the first call and returned by reference; each entry's number is the hue
    // passed to Style::hsv for its back and tiles.
    static const std::vector<PanelLook> kPanels = {
        { "musicpanel", 205, Glyph::Note,
            { { "酷狗", Glyph::Note }, { "一听", Glyph::Note }, { "虾米", Glyph::Note }, { "QQ", Glyph::Note },
                { "Ting", Glyph::Broadcast }, { "酷我", Glyph::Broadcast }, { "酷狗", Glyph::Broadcast },
                { "虾米", Glyph::Broadcast }, { "豆瓣", Glyph::Broadcast }, { "音悦", Glyph::Screen },
                { "酷我", Glyph::Note }, { "多米", Glyph::Note } } },
        { "videopanel", 352, Glyph::Screen,
            { { "奇艺", Glyph::Screen }, { "迅雷", Glyph::Screen }, { "搜狐", Glyph::Screen },
                { "电影", Glyph::Screen }, { "土豆", Glyph::Screen }, { "优酷", Glyph::Screen }, { "56", Glyph::Screen },
                { "凤凰", Glyph::Screen }, { "酷六", Glyph::Screen }, { "PPTV", Glyph::Broadcast } } },
        { "shoppingpanel", 28, Glyph::Bag,
            { { "导航", Glyph::Globe }, { "淘宝", Glyph::Bag }, { "大家", Glyph::Bag }, { "美容", Glyph::Globe },
                { "海报", Glyph::Bag }, { "商城", Glyph::Bag }, { "团购", Glyph::Bag }, { "在买", Glyph::Bag } } },
        { "lifepanel", 150, Glyph::Chat,
            { { "新浪", Glyph::Chat }, { "腾讯", Glyph::Chat }, { "人人", Glyph::Chat }, { "开心", Glyph::Chat },
                { "地图", Glyph::Globe }, { "机票", Glyph::Globe }, { "火车", Glyph::Globe }, { "美食", Glyph::Globe },
                { "58", Glyph::Globe }, { "百度", Glyph::Globe }, { "纵横", Glyph::Globe }, { "RT", Glyph::Globe } } },
        { "gamespanel", 265, Glyph::Gamepad,
            { { "7k7k", Glyph::Gamepad }, { "4399", Glyph::Gamepad }, { "晒图", Glyph::Camera } } },
    };
    return kPanels;
}

Surface PanelPictures::back(const PanelLook& panel)
{
    Surface s = Style::glass(kWidth, kHeight, 8, GlassEdge::AttachedLeft);
    // Only the RGB part of this colour is used below; alpha is set per pixel.
    const Argb tint = Style::hsv(panel.hue, 0.7, 1.0);
    // The header glows faintly in the panel's hue from its left, under a hue-lit rule.
    Shapes::roundRect(s, 0, 1, kWidth - 1, kHeaderHeight, 7, [tint](double x, double) {
        // Alpha is 0x40 at the left edge and fades to 0 at x = 300; x = 150 gives 0x20.
        const double fade = std::max(0.0, 1 - x / 300);
        return static_cast<Argb>(0x40 * fade) << 24 | (tint & 0xFFFFFF);
    });
    Shapes::roundRect(s, 0, kHeaderHeight, kWidth - 12, 1, 0, [tint](double x, double) {
        // The rule's alpha fades from 0xC0 at x = 0 to 0 at its end, x = 358.
        const double fade = std::max(0.0, 1 - x / (kWidth - 12));
        return static_cast<Argb>(0xC0 * fade) << 24 | (tint & 0xFFFFFF);
    });
    Shapes::segment(s, 0, kHeaderHeight + 1.5, kWidth - 12, kHeaderHeight + 1.5, 1, 0x30000000);
    // The panel's glyph is drawn faintly (alpha 0x50), centred 26 pixels from the right edge and
    // halfway down the header.
    Glyphs::draw(s, panel.glyph, kWidth - 26, kHeaderHeight / 2, 22, 0x50FFFFFF);
    return s;
}

Surface PanelPictures::tile(const PanelLook& panel, int index, ButtonLook look)
{
    // Shortcuts cycle through four hue offsets so that neighbours differ; index 5 on hue 205 takes
    // +6, giving 211.
    static constexpr double kHueSteps[] = { -12, 6, -4, 14 };
    const double hue = panel.hue + kHueSteps[index % 4];
    const bool over = look != ButtonLook::Normal;
    // Every non-Normal look raises both gradient values by 0.08 and adds the white outline.
    const double lift = over ? 0.08 : 0;
    Surface s(56, 56);
    if (over)
        Shapes::roundRectOutline(s, 1.5, 1.5, 53, 53, 12, 1.6, 0xE0FFFFFF);
    Shapes::roundRect(s, 3, 3, 50, 50, 11,
        Shapes::vertical(Style::hsv(hue, 0.5, 0.9 + lift), Style::hsv(hue, 0.72, 0.58 + lift), 3, 53));
    Style::gloss(s, RectF(4, 4, 48, 24), 10, 22, over ? 0x60FFFFFF : 0x48FFFFFF);
    Shapes::roundRectOutline(s, 3.5, 3.5, 49, 49, 10.5, 1, 0x40FFFFFF);
    // index must be from 0 to shortcuts.size() − 1; it is not checked.
    const ShortcutLook& shortcut = panel.shortcuts[static_cast<std::size_t>(index)];
    // The mark fills the upper face, with the badge below it centred at y 41.5.
    Style::caption(s, shortcut.mark, RectF(3, 6, 50, 28), markFont(shortcut.mark), 0xFFFFFFFF);
    Glyphs::draw(s, shortcut.badge, 28, 41.5, 13, over ? 0xFFFFFFFF : 0xD8FFFFFF);
    return s;
}

} // namespace assetgen
