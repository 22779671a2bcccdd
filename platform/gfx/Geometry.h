#pragma once
// Points and rectangles in pixels: integer ones for windows, floating ones for drawing.

namespace platform::gfx {

struct Point {
    int x { 0 };
    int y { 0 };
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

struct PointF {
    double x { 0 };
    double y { 0 };
};

struct RectF {
    double x { 0 };
    double y { 0 };
    double width { 0 };
    double height { 0 };
    RectF() = default;
    RectF(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) { }
    RectF(const Rect& r) : x(r.x), y(r.y), width(r.width), height(r.height) { }
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Widths of the four borders of a nine-slice picture.
struct Insets {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };
};

} // namespace platform::gfx
