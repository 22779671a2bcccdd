/*
 * Draws anti-aliased shapes from signed distance functions, negative inside. Every public method
 * wraps one distance lambda and hands it to fill or erase. Those visit every pixel centre of the
 * whole surface, whatever the size of the shape, and turn distance into coverage. fill blends a
 * shader's colour over the pixel with straight-alpha "over"; erase lowers the alpha that is
 * already there. Shaders give a colour per pixel through mix.
 */
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// `colour` with its alpha scaled by `coverage`, blended over the pixel (straight alpha).
void blend(Surface& s, int x, int y, Argb colour, double coverage)
{
    // Coverage comes from 0.5 minus distance, so a centre exactly on the edge gets half of the
    // colour's alpha, and anything a pixel or more inside is clamped to full.
    const double a = ((colour >> 24) / 255.0) * std::clamp(coverage, 0.0, 1.0);
    // Returning here also keeps `out` above zero for the division in channel.
    if (a <= 0)
        return;
    const Argb below = s.pixel(x, y);
    const double b = (below >> 24) / 255.0;
    // Straight-alpha "over": for example a = 0.5 over an opaque pixel (b = 1) gives out = 1.
    const double out = a + b * (1 - a);
    auto channel = [&](int shift) {
        const double top = ((colour >> shift) & 0xFF), under = ((below >> shift) & 0xFF);
        // Channels are unpremultiplied: the weighted sum is divided by the result's alpha.
        // Half-transparent white over opaque black gives (255 * 0.5 + 0) / 1 = 127.5, rounded to
        // 128.
        return static_cast<Argb>(std::lround((top * a + under * b * (1 - a)) / out)) << shift;
    };
    s.setPixel(x, y, static_cast<Argb>(std::lround(out * 255)) << 24 | channel(16) | channel(8) | channel(0));
}

// Fills every pixel whose centre is within the shape, with anti-aliased edges from `distance`
// (negative inside, in pixels).
void fill(Surface& s, const std::function<double(double, double)>& distance, const Shader& shader)
{
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The band between distance -0.5 and +0.5 is the one-pixel soft edge. Deeper inside
            // goes above 1 and is clamped in blend.
            const double coverage = 0.5 - distance(px, py);
            if (coverage > 0)
                blend(s, x, y, shader(px, py), coverage);
        }
    }
}

// Lowers the alpha of every pixel inside the shape by its coverage.
void erase(Surface& s, const std::function<double(double, double)>& distance)
{
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            // Only alpha is scaled by (1 - coverage). The colour bytes are kept, so a partly cut
            // edge pixel keeps its hue.
            const double coverage = std::clamp(0.5 - distance(x + 0.5, y + 0.5), 0.0, 1.0);
            if (coverage <= 0)
                continue;
            const Argb pixel = s.pixel(x, y);
            const auto alpha = static_cast<Argb>(std::lround((pixel >> 24) * (1 - coverage)));
            s.setPixel(x, y, alpha << 24 | (pixel & 0xFFFFFF));
        }
    }
}

double roundRectDistance(double px, double py, double x, double y, double w, double h, double r)
{
    // q is the point's offset from the rectangle shrunk by r on every side. Outside a corner,
    // hypot gives the distance to that arc. Inside, max(qx, qy) is negative. Example: x = y = 0, w
    // = h = 10, r = 2 at (5, 5) gives qx = qy = -3, so 0 + (-3) - 2 = -5.
    const double qx = std::abs(px - (x + w / 2)) - (w / 2 - r);
    const double qy = std::abs(py - (y + h / 2)) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

double polygonDistance(double px, double py, const std::vector<PointF>& points)
{
    // Starts above any real edge distance, so the first edge always replaces it.
    double nearest = 1e300;
    bool inside = false;
    // j starts at the last point, so the first edge closes the polygon from last to first.
    // polygon() returns before this with fewer than three points.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const PointF a = points[i], b = points[j];
        const double ex = b.x - a.x, ey = b.y - a.y, wx = px - a.x, wy = py - a.y;
        // t is the projection onto the edge, clamped so the nearest point stays on the segment.
        const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(wx - ex * t, wy - ey * t));
        // Even-odd crossing count along a horizontal ray decides the side.
        if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * ex / ey)
            inside = !inside;
    }
    // Parity ignores edge direction, so either winding gives the same sign. The ex / ey division
    // in the crossing test runs only when the edge straddles py, where ey is nonzero.
    return inside ? -nearest : nearest;
}

Argb mix(Argb from, Argb to, double t)
{
    Argb out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        // Each byte, alpha included, is interpolated linearly. The clamp makes shaders hold their
        // end colours outside their range. For example, 0x00 to 0xFF at t = 0.5 gives 127.5,
        // rounded to 0x80.
        out |= static_cast<Argb>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0))) << shift;
    }
    return out;
}

} // namespace

void Shapes::roundRect(Surface& s, double x, double y, double w, double h, double radius, const Shader& shader)
{
    fill(s, [=](double px, double py) { return roundRectDistance(px, py, x, y, w, h, radius); }, shader);
}

void Shapes::roundRectOutline(Surface& s, double x, double y, double w, double h, double radius, double width, Argb colour)
{
    // The stroke is centred on the shape's edge, so a width-1 outline set at a half-pixel offset
    // lands on a single row of pixels.
    fill(s, [=](double px, double py) { return std::abs(roundRectDistance(px, py, x, y, w, h, radius)) - width / 2; },
        solid(colour));
}

void Shapes::circle(Surface& s, double cx, double cy, double radius, Argb colour)
{
    fill(s, [=](double px, double py) { return std::hypot(px - cx, py - cy) - radius; }, solid(colour));
}

void Shapes::ring(Surface& s, double cx, double cy, double radius, double width, Argb colour)
{
    // The band is centred on the radius: radius 9 and width 2.5 cover distances 7.75 to 10.25 from
    // the centre.
    fill(s, [=](double px, double py) { return std::abs(std::hypot(px - cx, py - cy) - radius) - width / 2; },
        solid(colour));
}

void Shapes::segment(Surface& s, double x0, double y0, double x1, double y1, double width, Argb colour)
{
    fill(s,
        [=](double px, double py) {
            const double dx = x1 - x0, dy = y1 - y0;
            // Clamping t to the segment gives the line round caps.
            const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - width / 2;
        },
        solid(colour));
}

void Shapes::polygon(Surface& s, const std::vector<PointF>& points, Argb colour)
{
    if (points.size() < 3)
        return;
    // Captured by reference: fill calls the lambda only before returning, while `points` is still
    // alive.
    fill(s, [&](double px, double py) { return polygonDistance(px, py, points); }, solid(colour));
}

void Shapes::cutCircle(Surface& s, double cx, double cy, double radius)
{
    erase(s, [=](double px, double py) { return std::hypot(px - cx, py - cy) - radius; });
}

void Shapes::cutRoundRect(Surface& s, double x, double y, double w, double h, double radius)
{
    erase(s, [=](double px, double py) { return roundRectDistance(px, py, x, y, w, h, radius); });
}

Shader Shapes::vertical(Argb from, Argb to, double y0, double y1)
{
    // Shaders are sampled at pixel centres, so with y0 = 0 and y1 = 90 the first row gets t = 0.5
    // / 90.
    return [=](double, double y) { return mix(from, to, (y - y0) / (y1 - y0)); };
}

Shader Shapes::radial(Argb inner, Argb outer, double cx, double cy, double radius)
{
    // Points past `radius` get t above 1, which mix clamps to `outer`.
    return [=](double x, double y) { return mix(inner, outer, std::hypot(x - cx, y - cy) / radius); };
}

Shader Shapes::solid(Argb colour)
{
    return [colour](double, double) { return colour; };
}

} // namespace assetgen
