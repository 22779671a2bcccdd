#pragma once
// Painting: invalidation, paint scopes over the top-level's surface, layered pictures, regions,
// and the screen's geometry.
#include "platform/gfx/Image.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::ui {

// Where a window draws: its top-level's surface, with the window's own origin and clip. Children
// draw into their top-level's pixels, so what the parent painted beneath them is already there.
struct Canvas {
    gfx::Surface* surface { nullptr };
    Point origin;  // (0, 0) of the coordinates the drawing uses (the client area's while painting,
                   // the window's for a WindowCanvas), in surface coordinates
    Rect clip;     // in surface coordinates; nothing outside it may be touched
    // A rectangle in drawing coordinates, in surface coordinates.
    Rect toSurface(const Rect& r) const { return r.translated(origin.x, origin.y); }
};

// Marks part of the client area (null: all of it) as needing WM_PAINT. With `erase`, WM_ERASEBKGND
// comes first. Areas are merged; painting happens once, before the next flush to the presenter.
bool invalidateRect(Window window, const Rect* rect, bool erase);
bool validateRect(Window window, const Rect* rect);
// Paints the window's pending area now (and its children's) and presents the result.
bool updateWindow(Window window);
// Repaints `window` and all its children now, whatever was pending.
bool redrawWindow(Window window);

// The paint scope of WM_PAINT: begins painting the pending area and validates it; ends on
// destruction. `canvas` is clipped to the client area's pending part.
class PaintScope {
public:
    explicit PaintScope(Window window);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    const Canvas& canvas() const { return m_canvas; }
    // The pending area in client coordinates.
    const Rect& paintRect() const { return m_paintRect; }
    bool erase() const { return m_erase; }

private:
    Window m_window;
    Canvas m_canvas;
    Rect m_paintRect;
    bool m_erase { false };
};

// Drawing outside WM_PAINT over the whole window (its non-client part included), or only over
// `limit` (window coordinates): what is drawn is presented at the next flush, and only the limited
// part is presented again. Empty (null surface) for a stale or hidden window.
class WindowCanvas {
public:
    explicit WindowCanvas(Window window, const std::optional<Rect>& limit = std::nullopt);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    const Canvas& canvas() const { return m_canvas; }

private:
    Window m_window;
    Canvas m_canvas;
};

// The window's current pixels (its whole rectangle) as painted into its top-level's surface; empty
// while the top-level holds none (never painted yet, or a hidden layered window's released picture).
gfx::Surface copyWindowPixels(Window window);

// Layered top-levels (WS_EX_LAYERED). Shows `picture` (straight-alpha ARGB, copied) as the whole
// window, resizing it to the picture, at `position` when given. The window no longer paints itself.
bool updateLayeredWindow(Window window, const gfx::Surface& picture, std::optional<Point> position = {},
    std::uint8_t constantAlpha = 255);
// The same, taking the picture over instead of copying it.
bool updateLayeredWindow(Window window, gfx::Surface&& picture, std::optional<Point> position = {},
    std::uint8_t constantAlpha = 255);
// Frees the picture of a hidden layered window given by updateLayeredWindow: it shows nothing until
// it is given the next one. False when the window is shown (minimised too) or has no given picture.
bool releaseLayeredPicture(Window window);
// A layered window that paints itself, seen through a colour key (LWA_COLORKEY: pixels of exactly
// that colour are holes, to the eye and the mouse) and/or a whole-window opacity (LWA_ALPHA).
bool setLayeredWindowAttributes(Window window, ColorRef colourKey, std::uint8_t alpha, std::uint32_t flags);

// A window shape: a union of rectangles and rounded rectangles, in window coordinates.
class Region {
public:
    static Region rectangle(const Rect& rect);
    // Corners rounded by ellipses of ellipseWidth x ellipseHeight.
    static Region roundRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight);
    // Adds another part to the union.
    void add(const Region& other);
    bool contains(Point point) const;
    Rect bounds() const;
    bool isEmpty() const { return m_parts.empty(); }
    bool operator==(const Region&) const = default;

private:
    struct Part {
        Rect rect;
        int ellipseWidth { 0 };
        int ellipseHeight { 0 };
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> m_parts;
};

// Clips a window to `region` (nullopt: the whole rectangle again); outside it nothing shows and
// the mouse passes through.
bool setWindowRegion(Window window, std::optional<Region> region, bool redraw = true);
std::optional<Region> getWindowRegion(Window window);

// The screen size and the work area (the screen less panels), from the presenter.
Size screenSize();
Rect workArea();

// A notification-area icon owned by `owner`: clicks arrive as `callbackMessage` with lParam the
// mouse message (WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK). Setting it again replaces it.
bool setTrayIcon(Window owner, Message callbackMessage, const gfx::Image& icon, const base::Text& tip);
bool removeTrayIcon(Window owner);

} // namespace platform::ui
