#pragma once
// The window layer's value types: handles, message arguments, rectangles and procedure shapes.
#include "platform/gfx/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace platform::ui {

// A window handle: a small number that is never reused, so a stale handle names no window.
struct Window {
    std::uint32_t value { 0 };

    // The handle stored in a 32-bit property or message argument.
    static Window fromValue(std::int64_t stored) { return Window { static_cast<std::uint32_t>(stored) }; }
    explicit operator bool() const { return value != 0; }
    bool operator==(const Window&) const = default;
};

using Message = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// A window procedure: receives every message sent or posted to the window.
using WindowProcedure = LResult (*)(Window window, Message message, WParam wParam, LParam lParam);

// A timer routine: (window, WM_TIMER, timer id, clock in milliseconds).
using TimerCallback = std::function<void(Window window, Message message, std::uintptr_t id, std::uint32_t tick)>;

using Point = gfx::Point;

// A rectangle by its edges, right and bottom excluded, as window geometry is usually spoken of.
struct Rect {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };

    static Rect fromSize(int x, int y, int width, int height) { return { x, y, x + width, y + height }; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect translated(int dx, int dy) const { return { left + dx, top + dy, right + dx, bottom + dy }; }
    // The common part; empty (all zero) when they do not meet.
    Rect intersected(const Rect& other) const
    {
        Rect r { std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom) };
        return r.isEmpty() ? Rect {} : r;
    }
    // The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        return { std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom) };
    }
    gfx::Rect toGfx() const { return { left, top, width(), height() }; }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width { 0 };
    int height { 0 };
    bool operator==(const Size&) const = default;
};

// Packing of two 16-bit halves into a message argument, and unpacking (the halves of a point are signed).
constexpr LParam makeLParam(int low, int high)
{
    return static_cast<LParam>(static_cast<std::uint32_t>((static_cast<std::uint32_t>(high) & 0xFFFF) << 16
        | (static_cast<std::uint32_t>(low) & 0xFFFF)));
}
constexpr WParam makeWParam(int low, int high) { return static_cast<WParam>(static_cast<std::uint32_t>(makeLParam(low, high))); }
constexpr int loWord(std::intptr_t value) { return static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFFF); }
constexpr int hiWord(std::intptr_t value) { return static_cast<int>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF); }
constexpr int xFromLParam(LParam value) { return static_cast<std::int16_t>(loWord(value)); }
constexpr int yFromLParam(LParam value) { return static_cast<std::int16_t>(hiWord(value)); }
constexpr LParam pointToLParam(Point p) { return makeLParam(p.x, p.y); }
constexpr Point pointFromLParam(LParam value) { return { xFromLParam(value), yFromLParam(value) }; }

} // namespace platform::ui
