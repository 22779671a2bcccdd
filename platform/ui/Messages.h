#pragma once
// Message numbers and the codes carried in their arguments. The classic numbering is kept so that
// a value read from a log or a table of behaviour means the same message everywhere.
#include "platform/ui/Types.h"

namespace platform::ui {

// Window life and geometry.
constexpr Message WM_NULL = 0x0000;
constexpr Message WM_CREATE = 0x0001;         // lParam: const CreateParams*; -1 refuses the window
constexpr Message WM_DESTROY = 0x0002;
constexpr Message WM_MOVE = 0x0003;           // lParam: client top-left in the parent (or screen)
constexpr Message WM_SIZE = 0x0005;           // wParam: SIZE_*; lParam: client width, height
constexpr Message WM_ACTIVATE = 0x0006;       // wParam low word: WA_*; lParam: the other window
constexpr Message WM_SETFOCUS = 0x0007;       // wParam: the window losing the focus
constexpr Message WM_KILLFOCUS = 0x0008;      // wParam: the window gaining the focus
constexpr Message WM_ENABLE = 0x000A;         // wParam: 1 enabled, 0 disabled
constexpr Message WM_SETTEXT = 0x000C;        // lParam: const base::Text*
constexpr Message WM_GETTEXT = 0x000D;        // lParam: base::Text* filled in; result: its length
constexpr Message WM_GETTEXTLENGTH = 0x000E;
constexpr Message WM_PAINT = 0x000F;
constexpr Message WM_CLOSE = 0x0010;
constexpr Message WM_QUIT = 0x0012;
constexpr Message WM_ERASEBKGND = 0x0014;     // wParam: Canvas* (client origin); result 1 when erased
constexpr Message WM_SHOWWINDOW = 0x0018;     // wParam: 1 shown, 0 hidden
constexpr Message WM_ACTIVATEAPP = 0x001C;
constexpr Message WM_SETCURSOR = 0x0020;      // wParam: window under the cursor; lParam low: hit code, high: mouse message
constexpr Message WM_MOUSEACTIVATE = 0x0021;
constexpr Message WM_GETMINMAXINFO = 0x0024;  // lParam: MinMaxInfo*
constexpr Message WM_DRAWITEM = 0x002B;       // wParam: control id; lParam: DrawItem*
constexpr Message WM_SETFONT = 0x0030;        // wParam: font handle; lParam: 1 to repaint
constexpr Message WM_GETFONT = 0x0031;        // result: font handle, 0 for none
constexpr Message WM_WINDOWPOSCHANGING = 0x0046;
constexpr Message WM_WINDOWPOSCHANGED = 0x0047;
constexpr Message WM_NOTIFY = 0x004E;         // wParam: control id; lParam: NotifyHeader* (or a record starting with one)
constexpr Message WM_GETICON = 0x007F;        // wParam: ICON_*; result: the icon's image handle, 0 for none
constexpr Message WM_SETICON = 0x0080;        // wParam: ICON_SMALL or ICON_BIG; lParam: image handle; result: the previous one
constexpr Message WM_NCCREATE = 0x0081;       // lParam: const CreateParams*; 0 refuses the window
constexpr Message WM_NCDESTROY = 0x0082;
constexpr Message WM_NCCALCSIZE = 0x0083;     // wParam 1; lParam: Rect* window rectangle in, client rectangle out
constexpr Message WM_NCHITTEST = 0x0084;      // lParam: screen point; result: HT*
constexpr Message WM_NCPAINT = 0x0085;
constexpr Message WM_NCACTIVATE = 0x0086;     // wParam: 1 active
constexpr Message WM_GETDLGCODE = 0x0087;
constexpr Message WM_NCMOUSEMOVE = 0x00A0;    // wParam: hit code; lParam: screen point
constexpr Message WM_NCLBUTTONDOWN = 0x00A1;  // wParam: hit code; lParam: screen point
constexpr Message WM_NCLBUTTONUP = 0x00A2;
constexpr Message WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr Message WM_NCRBUTTONDOWN = 0x00A4;  // wParam: hit code; lParam: screen point
constexpr Message WM_NCRBUTTONUP = 0x00A5;
constexpr Message WM_NCRBUTTONDBLCLK = 0x00A6;

// Keyboard and text.
constexpr Message WM_KEYDOWN = 0x0100;        // wParam: VK_*
constexpr Message WM_KEYUP = 0x0101;
constexpr Message WM_CHAR = 0x0102;           // wParam: one single-byte character
constexpr Message WM_SYSKEYDOWN = 0x0104;
constexpr Message WM_SYSKEYUP = 0x0105;
constexpr Message WM_IME_CHAR = 0x0286;       // wParam: a double-byte character, lead byte high

// Commands, timers, scrolling, control colours.
constexpr Message WM_INITDIALOG = 0x0110;
constexpr Message WM_COMMAND = 0x0111;        // wParam: (id, notification code); lParam: the control
constexpr Message WM_SYSCOMMAND = 0x0112;     // wParam: SC_*
constexpr Message WM_TIMER = 0x0113;          // wParam: timer id (timers with a callback call it instead)
constexpr Message WM_HSCROLL = 0x0114;
constexpr Message WM_VSCROLL = 0x0115;
constexpr Message WM_CTLCOLORMSGBOX = 0x0132;
constexpr Message WM_CTLCOLOREDIT = 0x0133;   // wParam: ControlColour*; lParam: the control
constexpr Message WM_CTLCOLORLISTBOX = 0x0134;
constexpr Message WM_CTLCOLORBTN = 0x0135;
constexpr Message WM_CTLCOLORDLG = 0x0136;
constexpr Message WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr Message WM_CTLCOLORSTATIC = 0x0138;

// Mouse. lParam: client point; wParam: MK_* keys held.
constexpr Message WM_MOUSEMOVE = 0x0200;
constexpr Message WM_LBUTTONDOWN = 0x0201;
constexpr Message WM_LBUTTONUP = 0x0202;
constexpr Message WM_LBUTTONDBLCLK = 0x0203;
constexpr Message WM_RBUTTONDOWN = 0x0204;
constexpr Message WM_RBUTTONUP = 0x0205;
constexpr Message WM_RBUTTONDBLCLK = 0x0206;
constexpr Message WM_MOUSEWHEEL = 0x020A;
constexpr Message WM_CAPTURECHANGED = 0x0215;  // lParam: the window gaining the capture
constexpr Message WM_ENTERSIZEMOVE = 0x0231;
constexpr Message WM_EXITSIZEMOVE = 0x0232;
constexpr Message WM_MOUSEHOVER = 0x02A1;
constexpr Message WM_NCMOUSELEAVE = 0x02A2;
constexpr Message WM_MOUSELEAVE = 0x02A3;

// Clipboard operations on an edit.
constexpr Message WM_CUT = 0x0300;
constexpr Message WM_COPY = 0x0301;
constexpr Message WM_PASTE = 0x0302;
constexpr Message WM_CLEAR = 0x0303;

// The first number free for a window's own messages.
constexpr Message WM_USER = 0x0400;
constexpr Message WM_APP = 0x8000;

// Button messages and notifications.
constexpr Message BM_GETCHECK = 0x00F0;
constexpr Message BM_SETCHECK = 0x00F1;       // wParam: BST_*
constexpr Message BM_GETSTATE = 0x00F2;
constexpr Message BM_SETSTATE = 0x00F3;       // wParam: 1 pushed
constexpr Message BM_SETSTYLE = 0x00F4;
constexpr Message BM_CLICK = 0x00F5;
constexpr int BN_CLICKED = 0;
constexpr WParam BST_UNCHECKED = 0;
constexpr WParam BST_CHECKED = 1;
constexpr WParam BST_PUSHED = 4;
constexpr WParam BST_FOCUS = 8;

// Edit messages and notifications.
constexpr Message EM_GETSEL = 0x00B0;         // result: (start, end) in the low and high words
constexpr Message EM_SETSEL = 0x00B1;         // wParam: start; lParam: end (-1: to the end)
constexpr Message EM_REPLACESEL = 0x00C2;     // lParam: const base::Text*
constexpr Message EM_LIMITTEXT = 0x00C5;      // wParam: byte limit, 0 for none
constexpr Message EM_SETREADONLY = 0x00CF;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;
constexpr int EN_MAXTEXT = 0x0501;
constexpr int EN_HSCROLL = 0x0601;
constexpr int EN_VSCROLL = 0x0602;

// Static notifications (with SS_NOTIFY).
constexpr int STN_CLICKED = 0;

// Tooltip messages; lParam: const ToolInfo*.
constexpr Message TTM_ACTIVATE = WM_USER + 1;
constexpr Message TTM_ADDTOOLA = WM_USER + 4;
constexpr Message TTM_DELTOOLA = WM_USER + 5;
constexpr Message TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr Message TTM_SETMAXTIPWIDTH = WM_USER + 24; // lParam: width in pixels
constexpr Message TTM_POP = WM_USER + 28;

// Picture control: shows a still or animated image (frames advance on the UI clock).
constexpr Message PCM_SETIMAGE = WM_USER + 0x60;     // lParam: const gfx::Image*, copied; null clears
constexpr Message PCM_SETANIMATE = WM_USER + 0x61;   // wParam: 1 run the animation, 0 hold the current frame
constexpr Message PCM_GETFRAME = WM_USER + 0x62;     // result: the index of the frame shown

// Web view control. Its events reach the parent as WM_NOTIFY with a WebViewNotify record.
constexpr Message WVM_NAVIGATE = WM_USER + 0x70;     // lParam: const base::Text* address
constexpr Message WVM_GOBACK = WM_USER + 0x71;
constexpr Message WVM_GETADDRESS = WM_USER + 0x72;   // lParam: base::Text* filled with the current address
// The view is about to be shown: its page engine may start now, while it is hidden, so its pages
// load in the background (a hidden view otherwise only has its pages fetched).
constexpr Message WVM_PREPARE = WM_USER + 0x73;
constexpr int WVN_PAGELOADED = -0x700;
constexpr int WVN_STATUSTEXT = -0x701;               // text: the new status text
constexpr int WVN_NEWWINDOW = -0x702;                // set cancel to keep the page from opening a window
constexpr int WVN_NAVIGATING = -0x703;               // address: where it is going; set cancel to stop it

// Tray icon callbacks arrive as the owner's chosen message with lParam = the mouse message.

// Notification codes of WM_NOTIFY.
constexpr int NM_CLICK = -2;
constexpr int NM_CUSTOMDRAW = -12;

// Size kinds of WM_SIZE.
constexpr WParam SIZE_RESTORED = 0;
constexpr WParam SIZE_MINIMIZED = 1;
constexpr WParam SIZE_MAXIMIZED = 2;

// Activation kinds of WM_ACTIVATE.
constexpr WParam WA_INACTIVE = 0;
constexpr WParam WA_ACTIVE = 1;
constexpr WParam WA_CLICKACTIVE = 2;

// WM_SETICON / WM_GETICON: which of a window's icons.
constexpr WParam ICON_SMALL = 0;  // 16 x 16: title bars, the tray
constexpr WParam ICON_BIG = 1;    // 32 x 32: task switching
constexpr WParam ICON_SMALL2 = 2; // the small icon, else the big one

// Hit-test codes of WM_NCHITTEST.
constexpr LResult HTERROR = -2;
constexpr LResult HTTRANSPARENT = -1;
constexpr LResult HTNOWHERE = 0;
constexpr LResult HTCLIENT = 1;
constexpr LResult HTCAPTION = 2;
constexpr LResult HTSYSMENU = 3;
constexpr LResult HTMINBUTTON = 8;
constexpr LResult HTMAXBUTTON = 9;
constexpr LResult HTLEFT = 10;
constexpr LResult HTRIGHT = 11;
constexpr LResult HTTOP = 12;
constexpr LResult HTTOPLEFT = 13;
constexpr LResult HTTOPRIGHT = 14;
constexpr LResult HTBOTTOM = 15;
constexpr LResult HTBOTTOMLEFT = 16;
constexpr LResult HTBOTTOMRIGHT = 17;
constexpr LResult HTBORDER = 18;
constexpr LResult HTCLOSE = 20;

// System commands of WM_SYSCOMMAND (the low four bits carry a detail such as the sizing edge).
constexpr WParam SC_SIZE = 0xF000;
constexpr WParam SC_MOVE = 0xF010;
constexpr WParam SC_MINIMIZE = 0xF020;
constexpr WParam SC_MAXIMIZE = 0xF030;
constexpr WParam SC_CLOSE = 0xF060;
constexpr WParam SC_RESTORE = 0xF120;

// Keys held during a mouse message (wParam).
constexpr WParam MK_LBUTTON = 0x0001;
constexpr WParam MK_RBUTTON = 0x0002;
constexpr WParam MK_SHIFT = 0x0004;
constexpr WParam MK_CONTROL = 0x0008;

// Virtual keys.
constexpr WParam VK_BACK = 0x08;
constexpr WParam VK_TAB = 0x09;
constexpr WParam VK_RETURN = 0x0D;
constexpr WParam VK_SHIFT = 0x10;
constexpr WParam VK_CONTROL = 0x11;
constexpr WParam VK_MENU = 0x12;
constexpr WParam VK_ESCAPE = 0x1B;
constexpr WParam VK_SPACE = 0x20;
constexpr WParam VK_END = 0x23;
constexpr WParam VK_HOME = 0x24;
constexpr WParam VK_LEFT = 0x25;
constexpr WParam VK_UP = 0x26;
constexpr WParam VK_RIGHT = 0x27;
constexpr WParam VK_DOWN = 0x28;
constexpr WParam VK_DELETE = 0x2E;
// Letters are their capital ASCII codes ('A' = 0x41).

// Results of WM_GETDLGCODE.
constexpr LResult DLGC_WANTARROWS = 0x0001;
constexpr LResult DLGC_WANTCHARS = 0x0080;
constexpr LResult DLGC_HASSETSEL = 0x0008;

} // namespace platform::ui
