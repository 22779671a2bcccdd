#pragma once
// Records that travel by address in message arguments.
#include "base/Text.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Types.h"

#include <cstdint>

namespace platform::ui {

struct Canvas;

// A colour as 0x00BBGGRR; kNoColour means "none" where a colour is optional.
using ColorRef = std::uint32_t;
constexpr ColorRef kNoColour = 0xFFFFFFFF;

// What createWindow was asked for; lParam of WM_NCCREATE and WM_CREATE.
struct CreateParams {
    std::uint32_t exStyle { 0 };
    base::Text className;
    base::Text text;
    std::uint32_t style { 0 };
    Rect bounds;        // in the parent's client coordinates, or the screen's for a top-level
    Window parent;
    int id { 0 };
    LParam param { 0 }; // the caller's own value
};

// The head of every WM_NOTIFY record.
struct NotifyHeader {
    Window from;
    int id { 0 };
    int code { 0 };
};

// WM_GETMINMAXINFO: the limits a window may be maximised or tracked to.
struct MinMaxInfo {
    Point maxSize;
    Point maxPosition;
    Point minTrackSize;
    Point maxTrackSize;
};

// WM_WINDOWPOSCHANGING (the receiver may change it; SWP_NOMOVE/SWP_NOSIZE added to the flags mean
// "keep") and WM_WINDOWPOSCHANGED (where the window went). x, y in the parent's client coordinates.
struct WindowPos {
    Window window;
    ZOrder order { ZOrder::Top };
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    std::uint32_t flags { 0 }; // SWP_*
};

// WM_DRAWITEM for an owner-drawn button.
constexpr std::uint32_t ODT_BUTTON = 4;
constexpr std::uint32_t ODA_DRAWENTIRE = 0x1;
constexpr std::uint32_t ODA_SELECT = 0x2;
constexpr std::uint32_t ODA_FOCUS = 0x4;
constexpr std::uint32_t ODS_SELECTED = 0x0001;
constexpr std::uint32_t ODS_DISABLED = 0x0004;
constexpr std::uint32_t ODS_CHECKED = 0x0008;
constexpr std::uint32_t ODS_FOCUS = 0x0010;
constexpr std::uint32_t ODS_HOTLIGHT = 0x0040;

struct DrawItem {
    std::uint32_t controlType { ODT_BUTTON };
    int controlId { 0 };
    std::uint32_t itemAction { ODA_DRAWENTIRE };
    std::uint32_t itemState { 0 };
    Window item;
    Canvas* canvas { nullptr }; // the control's own pixels, origin at its top-left
    Rect itemRect;              // the control's client rectangle
};

// WM_CTLCOLOR*: wParam points here. A parent that answers non-zero has set the colours to use.
struct ControlColour {
    ColorRef textColour { 0 };
    ColorRef backColour { 0xFFFFFF }; // kNoColour: leave what lies beneath (transparent)
};

// A tool of a tooltip window (TTM_ADDTOOLA, TTM_UPDATETIPTEXTA, TTM_DELTOOLA).
struct ToolInfo {
    std::uint32_t flags { 0 }; // TTF_*
    Window window;             // the control the tip belongs to
    std::uintptr_t id { 0 };
    Rect rect;                 // the active area in the control's client coordinates
    base::Text text;
};

// WM_NOTIFY from a web view.
struct WebViewNotify {
    NotifyHeader header;
    base::Text address; // WVN_NAVIGATING, WVN_PAGELOADED, WVN_NEWWINDOW
    base::Text text;    // WVN_STATUSTEXT
    bool cancel { false };
};

} // namespace platform::ui
