/*
 * Paints through a cairo context created on the target Surface, and every drawing method returns
 * without drawing when the painter was built on an empty surface and so has no context. Pictures
 * go through paintMapped, which maps a rectangle of a cairo surface onto a destination rectangle.
 * The two-rectangle drawImage clamps its source to the frame first, and drawImagePart,
 * drawNineSlice and drawIcon are built on drawImage. Text methods build a TextLayout on the same
 * context, place it in the box and fill it, or stroke it too for the glow, inside a clip bracketed
 * by save and restore. fillRect, drawRect, drawLine and drawSurface leave their colour, pen width
 * and other settings set on the context.
 */
#include "platform/gfx/Painter.h"

#include "platform/gfx/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace platform::gfx {

namespace {

// Turns straight 0xAARRGGBB into cairo's 0..1 components, which cairo takes unpremultiplied:
// 0x80FF0000 gives red 1.0, green 0, blue 0 and alpha 128/255, about 0.502.
void setColour(cairo_t* cr, Argb colour)
{
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
        (colour & 0xFF) / 255.0, (colour >> 24) / 255.0);
}

// Draws `surface`'s pixels mapped so that `source` lands on `dest`, never sampling outside
// `source` (edges are padded, so stretched pictures keep crisp, opaque borders).
void paintMapped(cairo_t* cr, cairo_surface_t* surface, const RectF& source, const RectF& dest)
{
    // An empty rectangle would make the scale factors below zero or a division by zero.
    if (source.isEmpty() || dest.isEmpty())
        return;
    // A sub-surface view over the same pixels, so the pad extend repeats the edge pixels of
    // `source` and never its neighbours in the whole picture.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, source.x, source.y, source.width, source.height);
    cairo_save(cr);
    // Clipping to `dest` keeps the padded edges from spreading past the destination rectangle.
    cairo_rectangle(cr, dest.x, dest.y, dest.width, dest.height);
    cairo_clip(cr);
    // Maps the part onto `dest`: source 10 x 20 into dest (5, 5, 30, 20) scales by 3 and 1, so
    // part pixel (x, y) lands at (5 + 3x, 5 + y).
    cairo_translate(cr, dest.x, dest.y);
    cairo_scale(cr, dest.width / source.width, dest.height / source.height);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // At 1:1 nearest sampling copies pixels unblurred, and any stretch uses smoothing instead.
    const bool sameSize = dest.width == source.width && dest.height == source.height;
    cairo_pattern_set_filter(cairo_get_source(cr), sameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    // Restore drops the clip, transform and source pattern before the local sub-surface reference
    // is released.
    cairo_restore(cr);
    cairo_surface_destroy(part);
}

RectF wholeOf(const Surface& surface) { return RectF(0, 0, surface.width(), surface.height()); }

} // namespace

// m_cr stays null for an empty target, which is the check each drawing method makes first.
Painter::Painter(Surface& target)
{
    if (!target.isEmpty())
        m_cr = cairo_create(target.native());
}

Painter::~Painter()
{
    if (m_cr)
        cairo_destroy(m_cr);
}

void Painter::save()
{
    if (m_cr)
        cairo_save(m_cr);
}

void Painter::restore()
{
    if (m_cr)
        cairo_restore(m_cr);
}

void Painter::translate(int dx, int dy)
{
    if (m_cr)
        cairo_translate(m_cr, dx, dy);
}

void Painter::clip(const Rect& rect)
{
    if (!m_cr)
        return;
    // A negative side is made 0, so a reversed rectangle clips everything away and is never taken
    // as a rectangle reaching the other way.
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width > 0 ? rect.width : 0, rect.height > 0 ? rect.height : 0);
    cairo_clip(m_cr);
}

void Painter::fillRectReplacing(const Rect& rect, Argb colour)
{
    if (!m_cr || rect.isEmpty())
        return;
    cairo_save(m_cr);
    // SOURCE writes the colour, alpha included, in place of what is there. The save and restore
    // keep that operator from leaking into later draws.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    setColour(m_cr, colour);
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

void Painter::fillRect(const RectF& rect, Argb colour)
{
    if (!m_cr || rect.isEmpty())
        return;
    // Blends with the context's current operator, which the replacing methods restore after use.
    setColour(m_cr, colour);
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(m_cr);
}

void Painter::fillGradient(const RectF& rect, Argb from, Argb to, GradientDirection direction)
{
    if (!m_cr || rect.isEmpty())
        return;
    const bool horizontal = direction == GradientDirection::Horizontal;
    // Horizontal runs from (x, y) to (x + width, y), vertical from (x, y) to (x, y + height).
    cairo_pattern_t* gradient = cairo_pattern_create_linear(rect.x, rect.y,
        horizontal ? rect.x + rect.width : rect.x, horizontal ? rect.y : rect.y + rect.height);
    auto addStop = [gradient](double offset, Argb c) {
        cairo_pattern_add_color_stop_rgba(gradient, offset, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
            (c & 0xFF) / 255.0, (c >> 24) / 255.0);
    };
    addStop(0, from);
    addStop(1, to);
    cairo_set_source(m_cr, gradient);
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(m_cr);
    // The context holds its own reference to the pattern while it is the source, so it can be
    // released right after the fill.
    cairo_pattern_destroy(gradient);
}

void Painter::drawRect(const RectF& rect, Argb colour, double penWidth)
{
    // Negative sizes are refused but zero is kept, so a zero width strokes a vertical line.
    if (!m_cr || rect.width < 0 || rect.height < 0)
        return;
    setColour(m_cr, colour);
    cairo_set_line_width(m_cr, penWidth);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
    // The half-pixel shift puts a 1-pixel pen on pixel centres: rect (0, 0, 9, 9) strokes along
    // 0.5 .. 9.5 and lights pixels 0 through 9, ten per side.
    cairo_rectangle(m_cr, rect.x + 0.5, rect.y + 0.5, rect.width, rect.height);
    cairo_stroke(m_cr);
}

void Painter::frameRect(const Rect& rect, Argb colour)
{
    if (rect.isEmpty())
        return;
    // One less on each side cancels drawRect's inclusive extent: Rect(2, 3, 10, 4) becomes (2, 3,
    // 9, 3) and lights columns 2..11 and rows 3..6, exactly the rectangle.
    drawRect(RectF(rect.x, rect.y, rect.width - 1, rect.height - 1), colour);
}

void Painter::drawLine(PointF from, PointF to, Argb colour, double penWidth)
{
    if (!m_cr)
        return;
    // Axis-aligned lines sit on pixel centres across their width so a 1-pixel pen stays crisp.
    const double dx = from.y == to.y ? 0 : 0.5;
    // A horizontal line gets dy 0.5 and dx 0, a vertical one the reverse, and a slanted one both.
    const double dy = from.x == to.x ? 0 : 0.5;
    setColour(m_cr, colour);
    cairo_set_line_width(m_cr, penWidth);
    // Butt caps stop at the end points, so (0, 5) to (10, 5) covers pixels 0..9 of row 5.
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(m_cr, from.x + dx, from.y + dy);
    cairo_line_to(m_cr, to.x + dx, to.y + dy);
    cairo_stroke(m_cr);
}

void Painter::drawImage(const Image& image, const RectF& dest)
{
    if (m_cr && !image.isNull())
        paintMapped(m_cr, image.frame().native(), wholeOf(image.frame()), dest);
}

void Painter::drawImage(const Image& image, const RectF& source, const RectF& dest)
{
    if (!m_cr || image.isNull())
        return;
    // Only the part of `source` that lies on the picture is drawn, at the matching place in `dest`.
    const Surface& frame = image.frame();
    // Clamps `source` to the frame: frame 100 x 50, source (-10, 0, 40, 50), dest (0, 0, 80, 100)
    // gives scale 2 and 2, kept (0, 0, 30, 50), placed (20, 0, 60, 100).
    const double sx = std::max(source.x, 0.0), sy = std::max(source.y, 0.0);
    const double sr = std::min(source.x + source.width, double(frame.width()));
    const double sb = std::min(source.y + source.height, double(frame.height()));
    // The isEmpty check also keeps the scale divisions below from dividing by zero.
    if (sr <= sx || sb <= sy || source.isEmpty())
        return;
    const double scaleX = dest.width / source.width, scaleY = dest.height / source.height;
    const RectF kept(sx, sy, sr - sx, sb - sy);
    const RectF placed(dest.x + (sx - source.x) * scaleX, dest.y + (sy - source.y) * scaleY, kept.width * scaleX,
        kept.height * scaleY);
    paintMapped(m_cr, frame.native(), kept, placed);
}

void Painter::drawImagePart(const Image& image, PointF at, const RectF& source)
{
    drawImage(image, source, RectF(at.x, at.y, source.width, source.height));
}

void Painter::drawSurface(const Surface& surface, Point at)
{
    if (!m_cr || surface.isEmpty())
        return;
    // Blended with the current operator, unlike copySurface.
    cairo_set_source_surface(m_cr, surface.native(), at.x, at.y);
    cairo_rectangle(m_cr, at.x, at.y, surface.width(), surface.height());
    cairo_fill(m_cr);
}

void Painter::copySurface(const Surface& source, const Rect& from, Point at)
{
    if (!m_cr || source.isEmpty() || from.isEmpty())
        return;
    cairo_save(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    // Offsets the whole source so its pixel (from.x, from.y) lands on `at`: from (10, 10, ...) at
    // (0, 0) places the surface at (-10, -10).
    cairo_set_source_surface(m_cr, source.native(), at.x - from.x, at.y - from.y);
    cairo_rectangle(m_cr, at.x, at.y, from.width, from.height);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

void Painter::drawColourKeyed(const Image& image, Point at, Argb key)
{
    if (!m_cr || image.isNull())
        return;
    // Keying works on a clone, so the image's own pixels are never changed.
    Surface keyed = image.frame().clone();
    std::uint8_t* rows = keyed.data();
    for (int y = 0; y < keyed.height(); ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            std::uint8_t* at = rows + static_cast<std::ptrdiff_t>(y) * keyed.stride() + x * 4;
            std::uint32_t word;
            std::memcpy(&word, at, 4);
            // Words are premultiplied, and only fully opaque pixels are compared, where
            // premultiplied and straight colour agree. A partly transparent pixel never matches.
            if ((word >> 24) == 255 && (word & 0xFFFFFF) == (key & 0xFFFFFF))
                std::memset(at, 0, 4);
        }
    }
    // Tells cairo the clone's memory was written directly before it is drawn.
    keyed.markDirty();
    drawSurface(keyed, at);
}

void Painter::drawNineSlice(const Image& image, const Rect& dest, const Insets& in)
{
    if (!m_cr || image.isNull() || dest.isEmpty())
        return;
    const int w = image.width(), h = image.height();
    // Cut positions in the picture: width 30 with left and right insets 5 gives 0, 5, 25, 30. Into
    // a 100-wide dest at x 0 these map to 0, 5, 95, 100, stretching the 20-pixel middle to 90.
    const int xs[] = { 0, in.left, w - in.right, w };
    const int ys[] = { 0, in.top, h - in.bottom, h };
    const int dxs[] = { dest.x, dest.x + in.left, dest.x + dest.width - in.right, dest.x + dest.width };
    const int dys[] = { dest.y, dest.y + in.top, dest.y + dest.height - in.bottom, dest.y + dest.height };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const RectF source(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            const RectF target(dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]);
            // Each of the nine cells goes through drawImage, which skips empty ones, such as the
            // corners when the insets are 0.
            drawImage(image, source, target);
        }
    }
}

void Painter::drawIcon(const Image& icon, Point at, int size)
{
    // Smooth filtering is used unless `size` equals the picture's size in both directions.
    drawImage(icon, RectF(at.x, at.y, size, size));
}

void Painter::drawText(std::string_view utf8, const RectF& box, const Font& font, Argb colour,
    HorizontalAlign horizontal, VerticalAlign vertical)
{
    if (!m_cr || utf8.empty() || box.isEmpty())
        return;
    TextLayout layout(m_cr, utf8, font);
    fillLayout(layout, box, colour, horizontal, vertical);
}

void Painter::drawTextEndEllipsis(std::string_view utf8, const RectF& box, const Font& font, Argb colour,
    HorizontalAlign horizontal, VerticalAlign vertical)
{
    if (!m_cr || utf8.empty() || box.isEmpty())
        return;
    TextLayout layout(m_cr, utf8, font);
    // Also updates the layout's size, so the alignment below uses the shortened width.
    layout.endEllipsisAt(box.width);
    fillLayout(layout, box, colour, horizontal, vertical);
}

void Painter::fillLayout(TextLayout& layout, const RectF& box, Argb colour, HorizontalAlign horizontal,
    VerticalAlign vertical)
{
    // The clip and colour last only for this call.
    cairo_save(m_cr);
    cairo_rectangle(m_cr, box.x, box.y, box.width, box.height);
    cairo_clip(m_cr);
    setColour(m_cr, colour);
    layout.fill(layout.origin(box, horizontal, vertical));
    cairo_restore(m_cr);
}

void Painter::drawGlowText(std::string_view utf8, const RectF& box, const Font& font, Argb colour, Argb glow,
    int radius, HorizontalAlign horizontal, VerticalAlign vertical)
{
    if (!m_cr || utf8.empty() || box.isEmpty())
        return;
    TextLayout layout(m_cr, utf8, font);
    const PointF origin = layout.origin(box, horizontal, vertical);
    cairo_save(m_cr);
    // The clip grows by `radius` on every side so the halo outside the box stays visible.
    cairo_rectangle(m_cr, box.x - radius, box.y - radius, box.width + 2.0 * radius, box.height + 2.0 * radius);
    cairo_clip(m_cr);
    setColour(m_cr, glow);
    // A stroke spreads half its width each side of the outline, so pen 2 x radius reaches `radius`
    // pixels beyond the glyphs: radius 2 gives pen 4. A negative radius gives pen 0. The fill
    // drawn next covers the inner half.
    layout.stroke(origin, 2.0 * std::max(radius, 0));
    setColour(m_cr, colour);
    layout.fill(origin);
    cairo_restore(m_cr);
}

Point Painter::measureText(std::string_view utf8, const Font& font) { return TextLayout::measure(utf8, font); }

} // namespace platform::gfx
