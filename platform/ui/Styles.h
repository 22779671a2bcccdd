/*
 * Defines the numeric codes callers pass to the window layer: window and extended style bits,
 * per-control styles, position flags and show commands, window relations, mouse-tracking and
 * layered-window flags, plus enums for z-order placement and cursor shapes. Most groups are single
 * bits meant to be combined with OR; the show commands and window relations are whole values
 * compared as such.
 */
#pragma once
// Style bits, window-position flags and the other small codes callers pass to the window layer.
#include <cstdint>

namespace platform::ui {

// Window styles.
constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
// WS_POPUP and WS_CHILD are separate high bits, and WS_OVERLAPPED, being zero, is just the absence
// of both.
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000), so a test for it
// must compare the masked style with the whole value, not just check for nonzero.
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_HSCROLL = 0x00100000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
// WS_MINIMIZEBOX and WS_MAXIMIZEBOX use the same bits as WS_GROUP and WS_TABSTOP, so a style word
// alone cannot tell those meanings apart.
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
// Caption, system menu, thick frame and both boxes: 0x00C00000 | 0x00080000 | 0x00040000 |
// 0x00020000 | 0x00010000.
constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;

// Extended styles.
constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr std::uint32_t WS_EX_TRANSPARENT = 0x00000020;
constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr std::uint32_t WS_EX_WINDOWEDGE = 0x00000100;
constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
constexpr std::uint32_t WS_EX_LAYERED = 0x00080000;
constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;

// Button styles (the low four bits are the kind).
constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
// Button kinds are values inside BS_TYPEMASK, compared after masking rather than tested bit by
// bit; BS_AUTORADIOBUTTON (0x9) shares a bit with BS_DEFPUSHBUTTON (0x1).
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t BS_CHECKBOX = 0x2;
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr std::uint32_t BS_RADIOBUTTON = 0x4;
constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
constexpr std::uint32_t BS_GROUPBOX = 0x7;     // a framed caption around other controls
constexpr std::uint32_t BS_OWNERDRAW = 0xB;
constexpr std::uint32_t BS_TYPEMASK = 0xF;
// These lie above the type mask, so they combine with any kind.
constexpr std::uint32_t BS_PUSHLIKE = 0x1000;
constexpr std::uint32_t BS_NOTIFY = 0x4000;

// Edit styles.
constexpr std::uint32_t ES_LEFT = 0x0000;
// As with static styles, the alignment is a value in the low two bits, and ES_LEFT is zero.
constexpr std::uint32_t ES_CENTER = 0x0001;
constexpr std::uint32_t ES_RIGHT = 0x0002;
constexpr std::uint32_t ES_PASSWORD = 0x0020;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr std::uint32_t ES_READONLY = 0x0800;
constexpr std::uint32_t ES_NUMBER = 0x2000;

// Static styles.
constexpr std::uint32_t SS_LEFT = 0x0000;
// The Static procedure reads alignment as style & 0x3, so SS_CENTER and SS_RIGHT are values in
// that field and SS_NOTIFY sits outside it.
constexpr std::uint32_t SS_CENTER = 0x0001;
constexpr std::uint32_t SS_RIGHT = 0x0002;
constexpr std::uint32_t SS_NOTIFY = 0x0100;

// Class styles.
constexpr std::uint32_t CS_VREDRAW = 0x0001;
constexpr std::uint32_t CS_HREDRAW = 0x0002;
constexpr std::uint32_t CS_DBLCLKS = 0x0008;

// Tooltip tool flags.
constexpr std::uint32_t TTF_CENTERTIP = 0x0002;
constexpr std::uint32_t TTF_SUBCLASS = 0x0010;

// setWindowPos flags.
constexpr std::uint32_t SWP_NOSIZE = 0x0001;
// Each flag is one bit, so several can be passed together.
constexpr std::uint32_t SWP_NOMOVE = 0x0002;
constexpr std::uint32_t SWP_NOZORDER = 0x0004;
constexpr std::uint32_t SWP_NOREDRAW = 0x0008;
constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
constexpr std::uint32_t SWP_FRAMECHANGED = 0x0020;
constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr std::uint32_t SWP_HIDEWINDOW = 0x0080;

// Where setWindowPos puts the window in the order of its siblings.
enum class ZOrder { Top, Bottom, TopMost, NoTopMost };

// showWindow commands.
constexpr int SW_HIDE = 0;
// Show commands are whole values, one per call, not bits.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// getWindow relations.
constexpr int GW_HWNDFIRST = 0;
// Relations are likewise single values, not combinable flags.
constexpr int GW_HWNDLAST = 1;
constexpr int GW_HWNDNEXT = 2;
constexpr int GW_HWNDPREV = 3;
constexpr int GW_OWNER = 4;
constexpr int GW_CHILD = 5;

// trackMouseEvent flags.
constexpr std::uint32_t TME_HOVER = 0x00000001;
constexpr std::uint32_t TME_LEAVE = 0x00000002;
constexpr std::uint32_t TME_NONCLIENT = 0x00000010; // with TME_LEAVE: leaving the non-client area
// TME_CANCEL takes the top bit, clear of the other flags. HOVER_DEFAULT is the largest 32-bit
// value, set apart from any explicit hover time.
constexpr std::uint32_t TME_CANCEL = 0x80000000;
constexpr std::uint32_t HOVER_DEFAULT = 0xFFFFFFFF; // the system's hover time (400 ms)

// Layered-window attribute flags.
constexpr std::uint32_t LWA_COLORKEY = 0x1;
// Separate bits, so a colour key and an alpha can be requested together.
constexpr std::uint32_t LWA_ALPHA = 0x2;

// Mouse cursor shapes.
enum class Cursor { Arrow, IBeam, Wait, Cross, Hand, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll };

} // namespace platform::ui
