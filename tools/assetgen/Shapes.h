#pragma once
// Anti-aliased shapes drawn pixel by pixel from their distance fields, blended over a surface.
// Exact arithmetic only, so every run gives the same bytes.
#include "platform/gfx/Surface.h"

#include <functional>

namespace assetgen {

using platform::gfx::Argb;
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
    // A shader running from `from` at y0 to `to` at y1.
    static Shader vertical(Argb from, Argb to, double y0, double y1);
    static Shader solid(Argb colour);
};

} // namespace assetgen
