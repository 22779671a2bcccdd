#pragma once
// Windows: classes, creation, the tree, geometry, styles, text, procedures and properties.
// Every call works on the current Desktop from the UI thread; on a handle that names no window it
// does nothing and returns 0, false or an empty value.
#include "base/Text.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <string_view>

namespace platform::ui {

// Names of the built-in classes.
inline constexpr std::string_view kFrameClass = "Frame";     // plain top-level or child window
inline constexpr std::string_view kButtonClass = "Button";
inline constexpr std::string_view kEditClass = "Edit";
inline constexpr std::string_view kStaticClass = "Static";
inline constexpr std::string_view kPictureClass = "Picture"; // still or animated image
inline constexpr std::string_view kTooltipClass = "tooltips_class32";
inline constexpr std::string_view kWebViewClass = "WebView";

struct WindowClass {
    base::Text name;
    WindowProcedure procedure { nullptr }; // null: the default procedure
    std::uint32_t style { 0 };             // CS_*
    Cursor cursor { Cursor::Arrow };
    ColorRef background { kNoColour };     // what WM_ERASEBKGND fills with by default; kNoColour: nothing
};

// Registers a class for later createWindow calls; false when the name is empty or already taken.
bool registerClass(const WindowClass& windowClass);

// Creates a window of a registered or built-in class. Sends WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE;
// a procedure that refuses (0 from WM_NCCREATE, -1 from WM_CREATE) gets the window destroyed and 0
// is returned. WS_CHILD windows need a live parent; WS_VISIBLE shows the window at once.
Window createWindow(std::uint32_t exStyle, std::string_view className, const base::Text& text, std::uint32_t style,
    int x, int y, int width, int height, Window parent = {}, int id = 0, LParam param = 0);
// Destroys the window and its children (WM_DESTROY to each, parent first); pending timers, posted
// messages and capture or focus held by them go away with them. False for a stale handle.
bool destroyWindow(Window window);
// Whether the handle names a live window.
bool isWindow(Window window);
// Whether `child` lies somewhere below `parent`.
bool isChild(Window parent, Window child);

// The parent of a child window; 0 for a top-level.
Window getParent(Window window);
// Moves `window` under `parent` (a pop-up becomes a child: WS_CHILD set, WS_POPUP cleared, placed on
// top of its new siblings at the same numeric position), or makes it a top-level again when `parent`
// is null (WS_CHILD cleared). Returns the previous parent (0 when it was a top-level); 0 and nothing
// changed for a stale handle, a stale parent, or a parent inside the window itself.
Window setParent(Window window, Window parent);
// A relative in the sibling order (GW_HWNDFIRST, GW_HWNDLAST, GW_HWNDNEXT, GW_HWNDPREV, GW_CHILD), or
// the owner of a top-level created with a parent (GW_OWNER): it stays above its owner, is destroyed
// with it (before it) and is hidden while its owner is minimised.
// Siblings run from the top of the order to the bottom. A new child goes to the bottom, so
// GW_CHILD then GW_HWNDNEXT visit children in creation order; a new top-level goes to the top.
Window getWindow(Window window, int relation);
// The class name the window was created with.
base::Text getClassName(Window window);
// The id given at creation (the control id of a child).
int getDlgCtrlId(Window window);
// The child of `parent` with the control id, or 0.
Window getDlgItem(Window parent, int id);

// The window rectangle in screen coordinates.
Rect getWindowRect(Window window);
// The client rectangle: (0, 0, client width, client height).
Rect getClientRect(Window window);
// Client coordinates of `window` to screen coordinates and back.
Point clientToScreen(Window window, Point point);
Point screenToClient(Window window, Point point);
// Moves and sizes a window; x, y are in the parent's client coordinates (the screen's for a
// top-level). SWP_* flags as usual; sends WM_WINDOWPOSCHANGING/CHANGED, WM_MOVE and WM_SIZE when
// they changed, and repaints what was uncovered unless SWP_NOREDRAW.
bool setWindowPos(Window window, ZOrder order, int x, int y, int width, int height, std::uint32_t flags);
// Shorthand for setWindowPos without a change of order.
bool moveWindow(Window window, int x, int y, int width, int height, bool repaint = true);
// The top-level or child under a screen point, as the mouse would find it (hidden, disabled and
// region-clipped windows skipped); 0 over the bare screen.
Window windowFromPoint(Point screenPoint);

// SW_* commands; returns whether the window was visible before.
bool showWindow(Window window, int command);
// Visible itself and every ancestor.
bool isWindowVisible(Window window);
bool isZoomed(Window window);
bool isIconic(Window window);
// Enables or disables (WM_ENABLE when it changes); returns whether it was disabled before.
bool enableWindow(Window window, bool enable);
bool isWindowEnabled(Window window);

// Window styles. The setters return the previous value; a frame refresh needs SWP_FRAMECHANGED.
// WS_VISIBLE, WS_DISABLED and WS_CHILD stay as showWindow, enableWindow and setParent left them;
// WS_MAXIMIZE marks the window maximised (isZoomed) without moving it, even while it is hidden, and
// later moves and sizes keep that state. WS_EX_TOPMOST stays as it was: only setWindowPos with
// ZOrder::TopMost or ZOrder::NoTopMost changes it.
std::uint32_t getWindowStyle(Window window);
std::uint32_t setWindowStyle(Window window, std::uint32_t style);
std::uint32_t getWindowExStyle(Window window);
std::uint32_t setWindowExStyle(Window window, std::uint32_t exStyle);

// The colour this window's WM_ERASEBKGND fills with by default (kNoColour: nothing), instead of its
// class's; repaints the window. Returns the previous colour.
ColorRef setWindowBackground(Window window, ColorRef colour);

// The window text (GBK) through WM_SETTEXT / WM_GETTEXT, so procedures see it.
bool setWindowText(Window window, const base::Text& text);
base::Text getWindowText(Window window);
int getWindowTextLength(Window window);

// Installs a new window procedure and returns the one it replaces.
WindowProcedure setWindowProcedure(Window window, WindowProcedure procedure);
WindowProcedure getWindowProcedure(Window window);
// A procedure as a 32-bit value for a property, and back (0 for null; the same procedure always
// gives the same value).
std::int32_t procedureToValue(WindowProcedure procedure);
WindowProcedure procedureFromValue(std::int32_t value);

// Named 32-bit properties. Absent reads as 0; any call on a stale handle is harmless.
bool setProperty(Window window, std::string_view name, std::int32_t value);
std::int32_t getProperty(Window window, std::string_view name);
bool hasProperty(Window window, std::string_view name);
// Removes the property and returns what it held (0 when absent).
std::int32_t removeProperty(Window window, std::string_view name);

} // namespace platform::ui
