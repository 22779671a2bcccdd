/*
 * Draws each Glyph from a fixed recipe of shapes on a 24-unit grid, which Grid centres, scales and
 * optionally turns into surface coordinates. Recipes paint filled shapes and cut holes in them.
 * Order matters, because a cut clears what is already on the surface and shapes drawn after it
 * paint over the cleared area. draw runs drawOn on a blank layer the size of the target and
 * composites that layer, so holes stay inside the glyph.
 */
#include "tools/assetgen/Glyphs.h"

#include "platform/gfx/Painter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

// Maps the 24-unit grid of a glyph onto the surface, optionally turned about the grid's centre.
class Grid {
public:
    // m_k is pixels per grid unit (size 22 gives about 0.917); cos and sin of the turn are
    // computed once here.
    Grid(Surface& s, double cx, double cy, double size, Argb colour, double turnDegrees = 0)
        : m_s(s)
        , m_cx(cx)
        , m_cy(cy)
        , m_k(size / 24)
        , m_colour(colour)
        , m_cos(std::cos(turnDegrees * std::numbers::pi / 180))
        , m_sin(std::sin(turnDegrees * std::numbers::pi / 180))
    {
    }

    PointF at(double u, double v) const
    {
        // Takes the offset from the grid centre (12, 12), turns and scales it, then places it at
        // (cx, cy); with no turn and size 24, (24, 12) maps to (cx + 12, cy).
        const double du = u - 12, dv = v - 12;
        return { m_cx + (du * m_cos - dv * m_sin) * m_k, m_cy + (du * m_sin + dv * m_cos) * m_k };
    }
    // Lengths are scaled but never turned.
    double len(double units) const { return units * m_k; }

    void circle(double u, double v, double r) const
    {
        const PointF p = at(u, v);
        Shapes::circle(m_s, p.x, p.y, len(r), m_colour);
    }
    void ring(double u, double v, double r, double w) const
    {
        const PointF p = at(u, v);
        Shapes::ring(m_s, p.x, p.y, len(r), len(w), m_colour);
    }
    void line(double u0, double v0, double u1, double v1, double w) const
    {
        const PointF a = at(u0, v0), b = at(u1, v1);
        Shapes::segment(m_s, a.x, a.y, b.x, b.y, len(w), m_colour);
    }
    // Only the corner goes through at(), so this box, outline and cutBox keep their sides along
    // the surface axes; in a turned glyph only points, lines, polygons and circles follow the
    // turn.
    void box(double u, double v, double w, double h, double r) const
    {
        const PointF p = at(u, v);
        Shapes::roundRect(m_s, p.x, p.y, len(w), len(h), len(r), Shapes::solid(m_colour));
    }
    void outline(double u, double v, double w, double h, double r, double pen) const
    {
        const PointF p = at(u, v);
        Shapes::roundRectOutline(m_s, p.x, p.y, len(w), len(h), len(r), len(pen), m_colour);
    }
    void polygon(std::initializer_list<PointF> grid) const
    {
        std::vector<PointF> points;
        for (const PointF& g : grid)
            points.push_back(at(g.x, g.y));
        Shapes::polygon(m_s, points, m_colour);
    }
    void cutCircle(double u, double v, double r) const
    {
        const PointF p = at(u, v);
        Shapes::cutCircle(m_s, p.x, p.y, len(r));
    }
    void cutBox(double u, double v, double w, double h, double r) const
    {
        const PointF p = at(u, v);
        Shapes::cutRoundRect(m_s, p.x, p.y, len(w), len(h), len(r));
    }

private:
    Surface& m_s;
    double m_cx, m_cy, m_k;
    Argb m_colour;
    double m_cos, m_sin;
};

// Built only from polygons and lines (a cap, a tapering body, a crossbar and the needle), so the
// whole shape follows the PinLoose turn.
void pin(const Grid& g)
{
    g.polygon({ { 8.5, 3 }, { 15.5, 3 }, { 15.5, 5.5 }, { 8.5, 5.5 } });
    g.polygon({ { 9.5, 5.5 }, { 14.5, 5.5 }, { 16, 13 }, { 8, 13 } });
    g.line(5.5, 13.8, 18.5, 13.8, 2.2);
    g.line(12, 14.5, 12, 21.5, 1.6);
}

} // namespace

void Glyphs::draw(Surface& s, Glyph glyph, double cx, double cy, double size, Argb colour)
{
    // Drawn on a layer of its own, so the holes cut into the glyph do not cut through what lies
    // under it.
    Surface layer(s.width(), s.height());
    drawOn(layer, glyph, cx, cy, size, colour);
    // The layer has the target's size, so compositing it at (0, 0) puts (cx, cy) in the same
    // place.
    platform::gfx::Painter(s).drawSurface(layer, { 0, 0 });
}

void Glyphs::drawOn(Surface& s, Glyph glyph, double cx, double cy, double size, Argb colour)
{
    // Only PinLoose is turned, by 40 degrees; Pin draws the same recipe upright.
    const Grid g(s, cx, cy, size, colour, glyph == Glyph::PinLoose ? 40 : 0);
    switch (glyph) {
    case Glyph::Note:
        g.circle(7.5, 18, 3.3);
        g.circle(17.5, 16, 3.3);
        g.line(10.2, 18, 10.2, 6.5, 2);
        g.line(20.2, 16, 20.2, 4.5, 2);
        g.polygon({ { 9.2, 5.5 }, { 21.2, 3 }, { 21.2, 7 }, { 9.2, 9.5 } });
        break;
    case Glyph::Screen:
        g.outline(3, 4.5, 18, 13, 2.5, 2);
        g.polygon({ { 10, 7.8 }, { 10, 14.2 }, { 15.5, 11 } });
        g.line(8, 20.5, 16, 20.5, 2);
        break;
    case Glyph::Bag:
        g.ring(12, 9, 4.2, 1.9);
        // Clears the ring below y 9.5 so only its upper part remains, and the body drawn next
        // covers that edge.
        g.cutBox(0, 9.5, 24, 15, 0);
        g.box(4, 9, 16, 12.5, 2.5);
        // Both holes are cut after the body so they show through it.
        g.cutCircle(8.5, 12.5, 1.1);
        g.cutCircle(15.5, 12.5, 1.1);
        break;
    case Glyph::Chat:
        g.box(2.5, 4, 19, 13.5, 5);
        g.polygon({ { 6.5, 15 }, { 12, 16 }, { 5, 21.5 } });
        // Three holes 4.5 units apart along the bubble's middle.
        g.cutCircle(7.5, 10.75, 1.4);
        g.cutCircle(12, 10.75, 1.4);
        g.cutCircle(16.5, 10.75, 1.4);
        break;
    case Glyph::Gamepad:
        g.box(1.5, 7, 21, 11.5, 5.75);
        // Two crossed cut boxes make a plus-shaped hole, and two round holes sit to its right.
        g.cutBox(4.8, 11.6, 6.4, 2.3, 0.6);
        g.cutBox(6.85, 9.55, 2.3, 6.4, 0.6);
        g.cutCircle(16, 10.8, 1.35);
        g.cutCircle(18.5, 14, 1.35);
        break;
    case Glyph::Gear:
        // Eight teeth as thick lines from the centre out to radius 9.6 at 45-degree steps; the hub
        // drawn next covers their inner ends before the axle hole is cut.
        for (int tooth = 0; tooth < 8; ++tooth) {
            const double a = tooth * std::numbers::pi / 4;
            g.line(12, 12, 12 + 9.6 * std::cos(a), 12 + 9.6 * std::sin(a), 3.6);
        }
        g.circle(12, 12, 7);
        g.cutCircle(12, 12, 3);
        break;
    case Glyph::Person:
        g.circle(12, 7.5, 4.5);
        g.box(3.5, 14, 17, 10, 5.5);
        // Cuts the rounded shoulders flat at y 21.5.
        g.cutBox(0, 21.5, 24, 4, 0);
        break;
    case Glyph::Pin:
    case Glyph::PinLoose:
        pin(g);
        break;
    case Glyph::Power:
        g.ring(12, 13, 7.5, 2.2);
        // Clears a gap at the top of the ring, and the stroke drawn next stands in that gap.
        g.cutBox(9, 2, 6, 8, 2);
        g.line(12, 3.5, 12, 12, 2.2);
        break;
    case Glyph::Minus:
        g.line(6, 12, 18, 12, 2.4);
        break;
    case Glyph::Play:
        g.polygon({ { 7.5, 4.5 }, { 7.5, 19.5 }, { 19.5, 12 } });
        break;
    case Glyph::Stop:
        g.box(6.5, 6.5, 11, 11, 1.5);
        break;
    case Glyph::Previous:
        g.polygon({ { 19, 5 }, { 19, 19 }, { 8.5, 12 } });
        g.line(6, 5.5, 6, 18.5, 2.4);
        break;
    case Glyph::Next:
        g.polygon({ { 5, 5 }, { 5, 19 }, { 15.5, 12 } });
        g.line(18, 5.5, 18, 18.5, 2.4);
        break;
    case Glyph::Broadcast:
        // A mast between two pairs of side arcs: (( | )).
        g.ring(12, 10, 5, 1.8);
        g.ring(12, 10, 9, 1.8);
        // Removes the middle band of both rings to leave arcs on each side, then clears everything
        // below y 16.5; the mast drawn afterwards sits in the cleared band.
        g.cutBox(8, 0, 8, 24, 0);
        g.cutBox(0, 16.5, 24, 8, 0);
        g.circle(12, 10, 2.4);
        g.polygon({ { 12, 10 }, { 15.5, 21.5 }, { 8.5, 21.5 } });
        break;
    case Glyph::Camera:
        g.box(2.5, 7, 19, 13.5, 2.5);
        g.polygon({ { 7.5, 7.5 }, { 9.5, 4 }, { 14.5, 4 }, { 16.5, 7.5 } });
        // Clears a disc in the body, then paints a smaller disc back, leaving a transparent ring
        // between radii 2.5 and 4.3 units.
        g.cutCircle(12, 13.5, 4.3);
        g.circle(12, 13.5, 2.5);
        break;
    case Glyph::Globe:
        g.ring(12, 12, 8.5, 1.8);
        g.line(3.5, 12, 20.5, 12, 1.6);
        g.line(12, 3.5, 12, 20.5, 1.6);
        g.ring(12, 12, 4.2, 1.4);
        break;
    }
}

} // namespace assetgen
