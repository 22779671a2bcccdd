#pragma once
// One line of text shaped by pango for a cairo context (internal to this library).
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"

#include <string_view>

struct _PangoLayout;

namespace platform::gfx {

class TextLayout {
public:
    TextLayout(_cairo* cr, std::string_view utf8, const Font& font);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Shortens the line to `width` pixels, ending what is cut off with an ellipsis.
    void endEllipsisAt(double width);
    // Where the line's top-left goes so that it sits aligned in `box`.
    PointF origin(const RectF& box, HorizontalAlign horizontal, VerticalAlign vertical) const;
    // Fills the glyphs with the context's current source.
    void fill(PointF origin);
    // Strokes the glyph outlines with the current source, `width` pixels wide, round joins.
    void stroke(PointF origin, double width);

    static Point measure(std::string_view utf8, const Font& font);

private:
    _cairo* m_cr;
    _PangoLayout* m_layout;
    int m_width { 0 };
    int m_height { 0 };
};

} // namespace platform::gfx
