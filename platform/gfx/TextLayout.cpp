/*
 * Builds a pango layout for one unwrapped line on a given cairo context and caches its pixel size.
 * origin() uses that size to place the line in a box, and endEllipsisAt() updates it. fill() and
 * stroke() draw the layout at an origin through the same context. Face aliases are loaded into
 * fontconfig's current configuration once per process, before the first layout. measure() makes a
 * throwaway 1 x 1 context, so text can be measured without a target surface.
 */
#include "platform/gfx/TextLayout.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace platform::gfx {

namespace {

// The program names its faces as its users' desktops do. The Song faces map to a free Song face
// with the same cell metrics (at 12 px: 12 per Chinese character, 6 per half-width one and per
// space), since texts are centred by padding them with spaces; the rest to the sans CJK face, which
// also fills in what the Song face lacks.
constexpr const char* kFaceAliases = R"(<?xml version="1.0"?>
<fontconfig>
  <alias binding="same"><family>宋体</family><prefer><family>AR PL UMing CN</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>新宋体</family><prefer><family>AR PL UMing CN</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>SimSun</family><prefer><family>AR PL UMing CN</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>微软雅黑</family><prefer><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>黑体</family><prefer><family>Noto Sans CJK SC</family></prefer></alias>
</fontconfig>)";

void installFaceAliases()
{
    static std::once_flag once;
    // call_once makes this run once even when layouts are first built on several threads. FcFalse
    // asks fontconfig not to report parse problems.
    std::call_once(once, [] {
        FcInit();
        FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kFaceAliases), FcFalse);
    });
}

PangoFontDescription* describe(const Font& font)
{
    PangoFontDescription* description = pango_font_description_new();
    // An empty face falls back to a family the alias table maps.
    pango_font_description_set_family(description, font.face.empty() ? "宋体" : font.face.c_str());
    // Size is in pango units, PANGO_SCALE per pixel, and at least 1 pixel.
    pango_font_description_set_absolute_size(description, std::max(font.pixelSize, 1) * double(PANGO_SCALE));
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

} // namespace

TextLayout::TextLayout(cairo_t* cr, std::string_view utf8, const Font& font)
    : m_cr(cr)
{
    installFaceAliases();
    m_layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = describe(font);
    pango_layout_set_font_description(m_layout, description);
    pango_font_description_free(description);
    // Width -1 turns wrapping off. Single-paragraph mode keeps newlines on the one line.
    pango_layout_set_width(m_layout, -1);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    PangoAttrList* attributes = pango_attr_list_new();
    if (font.underline)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.strikeout)
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(m_layout, attributes);
    // The layout keeps its own reference to the attribute list.
    pango_attr_list_unref(attributes);
    // Invalid UTF-8 would make pango complain on stderr; such bytes are shown as U+FFFD instead.
    gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
    pango_layout_set_text(m_layout, valid, -1);
    g_free(valid);
    // Cached for origin() and measure(), and refreshed by endEllipsisAt().
    pango_layout_get_pixel_size(m_layout, &m_width, &m_height);
}

TextLayout::~TextLayout() { g_object_unref(m_layout); }

void TextLayout::endEllipsisAt(double width)
{
    // Ellipsizing acts only once a width is set. A negative width is taken as 0.
    pango_layout_set_width(m_layout, static_cast<int>(std::max(width, 0.0) * PANGO_SCALE));
    pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
    pango_layout_get_pixel_size(m_layout, &m_width, &m_height);
}

PointF TextLayout::origin(const RectF& box, HorizontalAlign horizontal, VerticalAlign vertical) const
{
    auto place = [](double start, double room, double used, int align) {
        // The int values follow the enum order Near, Centre, Far. With box x 10, width 100 and a
        // 40-pixel line, Centre gives 40 and Far 70. A line wider than the box gets a negative
        // offset.
        return align == 0 ? start : align == 1 ? start + (room - used) / 2 : start + room - used;
    };
    return { place(box.x, box.width, m_width, static_cast<int>(horizontal)),
        place(box.y, box.height, m_height, static_cast<int>(vertical)) };
}

void TextLayout::fill(PointF origin)
{
    cairo_move_to(m_cr, origin.x, origin.y);
    pango_cairo_show_layout(m_cr, m_layout);
}

void TextLayout::stroke(PointF origin, double width)
{
    // Drops any path left on the context, so only the glyph outlines are stroked.
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, origin.x, origin.y);
    pango_cairo_layout_path(m_cr, m_layout);
    cairo_set_line_width(m_cr, width);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(m_cr);
}

Point TextLayout::measure(std::string_view utf8, const Font& font)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    Point size;
    {
        TextLayout layout(cr, utf8, font);
        // Empty text reports width 0 but still the height of one line in that font.
        size = { utf8.empty() ? 0 : layout.m_width, layout.m_height };
    }
    // The inner block frees the layout, which uses cr, before cr and the scratch surface go.
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return size;
}

} // namespace platform::gfx
