/*
 * A region is a plain list of rectangles, each optionally with rounded corners. add concatenates
 * lists without merging overlaps, contains tests a point against each part in turn, and bounds
 * unites their rectangles.
 */
#include "platform/ui/Painting.h"

namespace platform::ui {

Region Region::rectangle(const Rect& rect)
{
    Region region;
    // Empty rectangles never enter the list, so an empty input gives a region that contains
    // nothing and has empty bounds.
    if (!rect.isEmpty())
        region.m_parts.push_back({ rect, 0, 0 });
    return region;
}

Region Region::roundRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight)
{
    Region region;
    if (!rect.isEmpty())
        region.m_parts.push_back({ rect, std::max(ellipseWidth, 0), std::max(ellipseHeight, 0) });
    return region;
}

void Region::add(const Region& other)
{
    m_parts.insert(m_parts.end(), other.m_parts.begin(), other.m_parts.end());
}

bool Region::contains(Point point) const
{
    for (const Part& part : m_parts) {
        if (!part.rect.contains(point))
            continue;
        const double rx = part.ellipseWidth / 2.0;
        const double ry = part.ellipseHeight / 2.0;
        // A zero or negative ellipse size means square corners, so the rectangle test alone
        // decides.
        if (rx <= 0 || ry <= 0)
            return true;
        // Pixel centres in a corner box must lie inside that corner's ellipse.
        const double px = point.x + 0.5;
        const double py = point.y + 0.5;
        // Clamping the pixel centre into the rectangle shrunk by the radii leaves points outside
        // the corner boxes unchanged, giving them a distance of zero. For a 10x10 part with a 4x4
        // ellipse, point (0,0) gives px 0.5, centre 2, dx = dy = -0.75 and a sum of 1.125, so it
        // is outside.
        const double cx = px < part.rect.left + rx ? part.rect.left + rx : (px > part.rect.right - rx ? part.rect.right - rx : px);
        const double cy = py < part.rect.top + ry ? part.rect.top + ry : (py > part.rect.bottom - ry ? part.rect.bottom - ry : py);
        const double dx = (px - cx) / rx;
        const double dy = (py - cy) / ry;
        if (dx * dx + dy * dy <= 1.0)
            return true;
    }
    return false;
}

Rect Region::bounds() const
{
    Rect bounds;
    for (const Part& part : m_parts)
        bounds = bounds.united(part.rect);
    return bounds;
}

} // namespace platform::ui
