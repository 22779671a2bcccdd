// What every window does with a message its own procedure passes on.
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowIcons.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

namespace {

// The frame a window's styles give it: a one-pixel border, or a sunken two-pixel edge.
int frameWidth(const WindowObject& window)
{
    // A client edge takes precedence over WS_BORDER, so a window with both styles gets a two-pixel
    // frame, and one with neither gets no frame.
    if (window.exStyle & WS_EX_CLIENTEDGE)
        return 2;
    return (window.style & WS_BORDER) ? 1 : 0;
}

// Sorts a screen point into four classes: outside the window rectangle is HTNOWHERE, inside the
// client rectangle is HTCLIENT, above the client area of a top-level with the full caption style
// is HTCAPTION, and anything else inside the window is HTBORDER. The HTLEFT…HTBOTTOMRIGHT sizing
// codes never come from here.
LResult hitTest(WindowManager& manager, WindowObject& window, Point screenPoint)
{
    const Rect screen = manager.screenRect(window);
    if (!screen.contains(screenPoint))
        return HTNOWHERE;
    const Point origin = manager.clientOriginOnScreen(window);
    if (Rect::fromSize(origin.x, origin.y, window.client.width(), window.client.height()).contains(screenPoint))
        return HTCLIENT;
    // The mask comparison requires every bit of WS_CAPTION, not just one of them.
    if (!window.isChild() && (window.style & WS_CAPTION) == WS_CAPTION && screenPoint.y < origin.y)
        return HTCAPTION;
    return HTBORDER;
}

} // namespace

// Looks the handle up on the current desktop. With no desktop or an unknown handle, every message
// answers 0 and nothing is touched.
LResult defWindowProcedure(Window handle, Message message, WParam wParam, LParam lParam)
{
    Desktop* desktop = Desktop::current();
    WindowObject* window = desktop ? desktop->manager().find(handle) : nullptr;
    if (!window)
        return 0;
    WindowManager& manager = desktop->manager();
    switch (message) {
    case WM_NCCREATE:
        return 1;
    // lParam points to a rectangle, which is shrunk on each side by the frame width. With a frame
    // of 2, {0,0,100,50} becomes {2,2,98,48}.
    case WM_NCCALCSIZE: {
        auto* area = reinterpret_cast<Rect*>(lParam);
        const int frame = frameWidth(*window);
        *area = Rect { area->left + frame, area->top + frame, area->right - frame, area->bottom - frame };
        return 0;
    }
    case WM_NCHITTEST:
        return hitTest(manager, *window, pointFromLParam(lParam));
    // Outlines the whole window in window coordinates from 0,0, in a colour chosen by the frame
    // width. Frameless windows draw nothing.
    case WM_NCPAINT: {
        const int frame = frameWidth(*window);
        if (frame == 0)
            return 0;
        WindowCanvas target(handle);
        CanvasPainter painter(target.canvas());
        if (painter.isReady()) {
            const Rect whole = Rect::fromSize(0, 0, window->rect.width(), window->rect.height());
            painter.painter().frameRect(whole.toGfx(), opaqueArgb(frame == 2 ? 0x7B8084 : 0x646464));
        }
        return 0;
    }
    // wParam carries a Canvas pointer. Only its clip is filled. The return is 1 only when
    // something was filled, so kNoColour or a missing surface reports that nothing was erased.
    case WM_ERASEBKGND: {
        const auto* canvas = reinterpret_cast<const Canvas*>(wParam);
        if (!canvas || !canvas->surface || window->background == kNoColour)
            return 0;
        gfx::Painter painter(*canvas->surface);
        painter.fillRectReplacing(canvas->clip.toGfx(), opaqueArgb(window->background));
        return 1;
    }
    case WM_PAINT: {
        PaintScope scope(handle);
        return 0;
    }
    // A null lParam clears the text. Only top-levels pass the new text on to the presenter,
    // through topLevelInfo; child text stays local.
    case WM_SETTEXT:
        window->text = lParam ? *reinterpret_cast<const base::Text*>(lParam) : base::Text {};
        if (!window->isChild())
            manager.presenter().topLevelChanged(handle, manager.topLevelInfo(*window));
        return 1;
    // The size is returned whether or not lParam is given, so a null lParam works as a length
    // query.
    case WM_GETTEXT:
        if (lParam)
            *reinterpret_cast<base::Text*>(lParam) = window->text;
        return static_cast<LResult>(window->text.size());
    case WM_GETTEXTLENGTH:
        return static_cast<LResult>(window->text.size());
    // A nonzero lParam asks for the whole window to be repainted, with erase.
    case WM_SETFONT:
        window->font = static_cast<FontHandle>(wParam);
        if (lParam)
            invalidateRect(handle, nullptr, true);
        return 0;
    case WM_GETFONT:
        return window->font;
    case WM_SETCURSOR: {
        // The parent may decide first, as it does for its own children.
        if (window->isChild() && manager.send(window->parent, WM_SETCURSOR, wParam, lParam))
            return 1;
        // Sets the cursor only for a client-area hit whose wParam names this window itself, not a
        // descendant passing the message up. Anything else answers 0.
        if (loWord(lParam) == HTCLIENT && static_cast<std::uint32_t>(wParam) == handle.value) {
            setCursor(window->cursor);
            return 1;
        }
        return 0;
    }
    // Any activation state other than WA_INACTIVE moves the focus here, unless the keyboard
    // already reports the focus within this window.
    case WM_ACTIVATE:
        if (loWord(static_cast<LParam>(wParam)) != WA_INACTIVE && !manager.keyboard().isFocusWithin(handle))
            setFocus(handle);
        return 0;
    // Caption presses become SC_MOVE|HTCAPTION. The sizing codes become SC_SIZE plus a one-based
    // edge index: HTLEFT gives SC_SIZE|1, and HTLEFT+2 gives SC_SIZE|3.
    case WM_NCLBUTTONDOWN:
        if (wParam == static_cast<WParam>(HTCAPTION))
            return sendMessage(handle, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        if (wParam >= static_cast<WParam>(HTLEFT) && wParam <= static_cast<WParam>(HTBOTTOMRIGHT))
            return sendMessage(handle, WM_SYSCOMMAND, SC_SIZE | (wParam - HTLEFT + 1), lParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        // Double-clicking the caption toggles between maximized and restored, but only when the
        // window has WS_MAXIMIZEBOX.
        if (wParam == static_cast<WParam>(HTCAPTION) && (window->style & WS_MAXIMIZEBOX))
            return sendMessage(handle, WM_SYSCOMMAND, window->maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off because they carry the hit or edge code added above.
        // beginMoveSize still gets the full wParam, so it keeps that code.
        switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
            manager.input().beginMoveSize(handle, wParam);
            return 0;
        case SC_MINIMIZE:
            manager.show(*window, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            manager.show(*window, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            manager.show(*window, SW_RESTORE);
            return 0;
        // Closing goes through WM_CLOSE, so the window's own procedure can refuse. The default
        // answer to WM_CLOSE destroys the window.
        case SC_CLOSE:
            return sendMessage(handle, WM_CLOSE, 0, 0);
        default:
            return 0;
        }
    case WM_CLOSE:
        destroyWindow(handle);
        return 0;
    // The default window asks a dialog for no keys.
    case WM_GETDLGCODE:
        return 0;
    case WM_SETICON:
    case WM_GETICON:
        return handleIconMessage(manager, *window, message, wParam, lParam);
    default:
        return 0;
    }
}

} // namespace platform::ui
