#pragma once
// Anti-aliased shapes drawn pixel by pixel from their distance fields, blended over a surface.
// Exact arithmetic only, so every run gives the same bytes.
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

#include <functional>
#include <vector>

namespace assetgen {

using platform::gfx::Argb;
using platform::gfx::PointF;
using platform::gfx::Surface;

// The colour at a pixel centre, for fills that vary (gradients).
using Shader = std::function<Argb(double x, double y)>;

class Shapes {
public:
    static void roundRect(Surface& s, double x, double y, double w, double h, double radius, const Shader& shader);
    static void roundRectOutline(Surface& s, double x, double y, double w, double h, double radius, double width, Argb colour);
    static void circle(Surface& s, double cx, double cy, double radius, Argb colour);
    static void ring(Surface& s, double cx, double cy, double radius, double width, Argb colour);
    static void segment(Surface& s, double x0, double y0, double x1, double y1, double width, Argb colour);
    // A closed polygon through `points` (either winding), filled.
    static void polygon(Surface& s, const std::vector<PointF>& points, Argb colour);
    // Make the pixels inside a circle or rounded rectangle transparent again, with anti-aliased
    // edges: holes and gaps in a glyph.
    static void cutCircle(Surface& s, double cx, double cy, double radius);
    static void cutRoundRect(Surface& s, double x, double y, double w, double h, double radius);
    // A shader running from `from` at y0 to `to` at y1.
    static Shader vertical(Argb from, Argb to, double y0, double y1);
    static Shader solid(Argb colour);
    // A shader running from `inner` at (cx, cy) to `outer` at `radius` and beyond.
    static Shader radial(Argb inner, Argb outer, double cx, double cy, double radius);
};

} // namespace assetgen
