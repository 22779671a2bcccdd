#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// `colour` with its alpha scaled by `coverage`, blended over the pixel (straight alpha).
void blend(Surface& s, int x, int y, Argb colour, double coverage)
{
    const double a = ((colour >> 24) / 255.0) * std::clamp(coverage, 0.0, 1.0);
    if (a <= 0)
        return;
    const Argb below = s.pixel(x, y);
    const double b = (below >> 24) / 255.0;
    const double out = a + b * (1 - a);
    auto channel = [&](int shift) {
        const double top = ((colour >> shift) & 0xFF), under = ((below >> shift) & 0xFF);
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
            const double coverage = 0.5 - distance(px, py);
            if (coverage > 0)
                blend(s, x, y, shader(px, py), coverage);
        }
    }
}

double roundRectDistance(double px, double py, double x, double y, double w, double h, double r)
{
    const double qx = std::abs(px - (x + w / 2)) - (w / 2 - r);
    const double qy = std::abs(py - (y + h / 2)) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

} // namespace

void Shapes::roundRect(Surface& s, double x, double y, double w, double h, double radius, const Shader& shader)
{
    fill(s, [=](double px, double py) { return roundRectDistance(px, py, x, y, w, h, radius); }, shader);
}

void Shapes::roundRectOutline(Surface& s, double x, double y, double w, double h, double radius, double width, Argb colour)
{
    fill(s, [=](double px, double py) { return std::abs(roundRectDistance(px, py, x, y, w, h, radius)) - width / 2; },
        solid(colour));
}

void Shapes::circle(Surface& s, double cx, double cy, double radius, Argb colour)
{
    fill(s, [=](double px, double py) { return std::hypot(px - cx, py - cy) - radius; }, solid(colour));
}

void Shapes::ring(Surface& s, double cx, double cy, double radius, double width, Argb colour)
{
    fill(s, [=](double px, double py) { return std::abs(std::hypot(px - cx, py - cy) - radius) - width / 2; },
        solid(colour));
}

void Shapes::segment(Surface& s, double x0, double y0, double x1, double y1, double width, Argb colour)
{
    fill(s,
        [=](double px, double py) {
            const double dx = x1 - x0, dy = y1 - y0;
            const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - width / 2;
        },
        solid(colour));
}

Shader Shapes::vertical(Argb from, Argb to, double y0, double y1)
{
    return [=](double, double y) {
        const double t = std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
        Argb out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
            out |= static_cast<Argb>(std::lround(a + (b - a) * t)) << shift;
        }
        return out;
    };
}

Shader Shapes::solid(Argb colour)
{
    return [colour](double, double) { return colour; };
}

} // namespace assetgen
