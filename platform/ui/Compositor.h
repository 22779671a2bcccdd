#pragma once
// The pixels of each top-level: pending areas, the paint cycle in painter's order, and the flush of
// finished pictures to the presenter (internal).
#include "platform/gfx/Surface.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Types.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::ui {

class WindowManager;
struct WindowObject;

class Compositor {
public:
    explicit Compositor(WindowManager& manager) : m_manager(manager) { }

    // Starts keeping a top-level's pixels; the pixels themselves are made when it is first painted
    // or given a picture, so a window that is never shown costs nothing.
    void attach(Window topLevel, Size size);
    void detach(Window topLevel);
    // A new size drops the pixels and asks for a full repaint.
    void resize(Window topLevel, Size size);

    // Adds an area (top-level coordinates) to what must be repainted.
    void invalidate(Window topLevel, const Rect& area, bool erase);
    // Drops the pending area when `area` covers it.
    void validate(Window topLevel, const Rect& area);
    // Adds an area (top-level coordinates) to what must be presented again.
    void markChanged(Window topLevel, const Rect& area);

    // Paints what is pending in every shown top-level, then presents what changed.
    void paintAndFlush();
    // Paints what is pending in one top-level (and presents it).
    void paintNow(Window topLevel);

    // The canvas for drawing into `window`: its whole rectangle clipped to what shows and to `limit`
    // (top-level coordinates, all when null).
    Canvas canvasFor(WindowObject& window, const Rect* limit);
    // The paint in progress for `window`, when the paint cycle is sending it WM_PAINT.
    struct ActivePaint {
        Window window;
        Rect clip; // top-level coordinates
        bool erase { false };
    };
    const std::optional<ActivePaint>& activePaint() const { return m_activePaint; }
    // The area pending for a window (client coordinates) taken out of the pending area.
    Rect takePending(WindowObject& window, bool& erase);

    // The pixels of a top-level; null when it has none (never painted, or its picture was released).
    gfx::Surface* surface(Window topLevel);
    // Replaces a layered top-level's pixels by `picture`, taken over as it is.
    void setPicture(Window topLevel, gfx::Surface&& picture);
    // Drops a top-level's pixels and what was finished from them; nothing is presented until new
    // pixels come.
    void releasePixels(Window topLevel);
    // Whether the pixel at `local` (window coordinates) of a top-level shows at all.
    bool showsPixel(WindowObject& topLevel, Point local);

private:
    // What finishing a picture applies; when it changes, the whole picture is finished again.
    struct Finish {
        bool keyed { false };
        gfx::Argb key { 0 };
        unsigned opacity { 255 };
        std::optional<Region> region;
        bool operator==(const Finish&) const = default;
    };
    static Finish finishOf(const WindowObject& topLevel);
    static void finishArea(const Finish& finish, gfx::Surface& picture, const Rect& area);
    struct Pixels {
        Size size {};            // the top-level's; the surface has it once made
        gfx::Surface surface {}; // empty until painted or given a picture
        Rect pending {};
        bool erase { false };
        Rect changed {};
        // The picture as last presented, finished; only changed areas are finished again.
        gfx::Surface finished {};
        std::optional<Finish> finishedWith {};
    };
    // The pixels to paint into, made (transparent) on first use.
    static gfx::Surface& paintableSurface(Pixels& pixels);
    void paintTree(Window window, const Rect& area, bool erase);
    void present(WindowObject& topLevel, Pixels& pixels);
    bool needsFinishing(const WindowObject& topLevel) const;

    WindowManager& m_manager;
    std::unordered_map<std::uint32_t, Pixels> m_pixels;
    std::vector<Window> m_paintOrder; // kept between passes so an idle pass allocates nothing
    std::optional<ActivePaint> m_activePaint;
};

} // namespace platform::ui
