#pragma once
// Draws onto a Surface: pictures, fills, gradients, lines, text. Coordinates are pixels with the
// origin at the surface's top-left, moved by translate(); drawing outside the clip is dropped.
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Surface.h"

#include <string_view>

struct _cairo;

namespace platform::gfx {

class TextLayout;

enum class HorizontalAlign { Near, Centre, Far };
enum class VerticalAlign { Near, Centre, Far };
enum class GradientDirection { Horizontal, Vertical };

class Painter {
public:
    // Paints on `target`, which must outlive the painter. An empty surface gives a painter that
    // draws nothing.
    explicit Painter(Surface& target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Pushes the origin and clip; restore() pops them. Prefer PainterStateSaver.
    void save();
    void restore();
    // Moves the origin by (dx, dy) until the matching restore().
    void translate(int dx, int dy);
    // Narrows the clip to `rect` (in current coordinates) until the matching restore().
    void clip(const Rect& rect);

    // Sets every pixel of `rect` to `colour`, replacing what was there (alpha included).
    void fillRectReplacing(const Rect& rect, Argb colour);
    // Blends a filled rectangle over what is there.
    void fillRect(const RectF& rect, Argb colour);
    // A linear gradient from `from` at the left (top) edge to `to` at the right (bottom) edge.
    void fillGradient(const RectF& rect, Argb from, Argb to, GradientDirection direction);
    // A rectangle outline through pixel centres, covering x .. x + width and y .. y + height
    // inclusive (so one pixel wider and taller than the rectangle), pen `penWidth`.
    void drawRect(const RectF& rect, Argb colour, double penWidth = 1.0);
    // A one-pixel border just inside `rect`.
    void frameRect(const Rect& rect, Argb colour);
    // A straight line between pixel centres.
    void drawLine(PointF from, PointF to, Argb colour, double penWidth = 1.0);

    // The whole of `image`'s first frame scaled into `dest`.
    void drawImage(const Image& image, const RectF& dest);
    // The part `source` of `image` scaled into `dest`.
    void drawImage(const Image& image, const RectF& source, const RectF& dest);
    // The part `source` of `image` at its own size with its top-left at `at` (a cropped draw).
    void drawImagePart(const Image& image, PointF at, const RectF& source);
    // A surface at its own size at `at`, blended over what is there.
    void drawSurface(const Surface& surface, Point at);
    // Copies `source` (its part `from`) to `at`, replacing the pixels there, alpha included.
    void copySurface(const Surface& source, const Rect& from, Point at);
    // `image` at its own size at `at`, its pixels of colour `key` (alpha ignored) left out.
    void drawColourKeyed(const Image& image, Point at, Argb key);
    // `image` cut in nine by `insets`: corners kept, edges and middle stretched to fill `dest`.
    void drawNineSlice(const Image& image, const Rect& dest, const Insets& insets);
    // An icon scaled to size x size at `at`, smoothly.
    void drawIcon(const Image& icon, Point at, int size);

    // One line of UTF-8 text inside `box`, aligned, never wrapped, clipped to the box.
    void drawText(std::string_view utf8, const RectF& box, const Font& font, Argb colour,
        HorizontalAlign horizontal = HorizontalAlign::Near, VerticalAlign vertical = VerticalAlign::Centre);
    // Like drawText, but a line wider than the box ends in an ellipsis where it is cut.
    void drawTextEndEllipsis(std::string_view utf8, const RectF& box, const Font& font, Argb colour,
        HorizontalAlign horizontal = HorizontalAlign::Near, VerticalAlign vertical = VerticalAlign::Centre);
    // Text with a soft halo of `glow` around its strokes, `radius` pixels wide.
    void drawGlowText(std::string_view utf8, const RectF& box, const Font& font, Argb colour, Argb glow,
        int radius = 2, HorizontalAlign horizontal = HorizontalAlign::Near,
        VerticalAlign vertical = VerticalAlign::Centre);
    // The size a line of text takes, in pixels.
    static Point measureText(std::string_view utf8, const Font& font);

private:
    void fillLayout(TextLayout& layout, const RectF& box, Argb colour, HorizontalAlign horizontal,
        VerticalAlign vertical);

    _cairo* m_cr { nullptr };
};

// Saves the painter's state for its own lifetime.
class PainterStateSaver {
public:
    explicit PainterStateSaver(Painter& painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateSaver() { m_painter.restore(); }
    PainterStateSaver(const PainterStateSaver&) = delete;
    PainterStateSaver& operator=(const PainterStateSaver&) = delete;

private:
    Painter& m_painter;
};

} // namespace platform::gfx
