#include "XWatch.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace bench {

namespace {

// Windows come and go while we look at them; a request on one already gone is not an error here.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// One property's bytes, empty when absent.
std::vector<unsigned char> property(Display* display, Window window, const char* name, int& format)
{
    Atom type = None;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    format = 0;
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType,
            &type, &format, &count, &after, &data) == Success && data) {
        const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        bytes.assign(data, data + count * unit);
        XFree(data);
    }
    return bytes;
}

// The damage report is not a member of the event union; copied out rather than reinterpreted in place.
Drawable damagedDrawable(const XEvent& event)
{
    static_assert(sizeof(XDamageNotifyEvent) <= sizeof(XEvent));
    XDamageNotifyEvent damage;
    std::memcpy(&damage, &event, sizeof damage);
    return damage.drawable;
}

} // namespace

XWatch::XWatch()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    XSetErrorHandler(ignoreErrors);
    m_root = DefaultRootWindow(m_display);
    int errorBase = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEvent, &errorBase)) {
        m_damageEvent = -1;
        return;
    }
    XSelectInput(m_display, m_root, SubstructureNotifyMask);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, m_root, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            trackDamage(children[i]);
        XFree(children);
    }
    XSync(m_display, False);
}

XWatch::~XWatch()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void XWatch::trackDamage(Window window)
{
    // Raw rectangles: every drawing is reported, so none is lost to an unread earlier report.
    XDamageCreate(m_display, window, XDamageReportRawRectangles);
}

bool XWatch::nextEvent(XEvent& event, Clock::time_point deadline)
{
    while (!XPending(m_display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd connection { ConnectionNumber(m_display), POLLIN, 0 };
        poll(&connection, 1, static_cast<int>(left));
    }
    XNextEvent(m_display, &event);
    return true;
}

std::optional<Presentation> XWatch::awaitPresented(const std::function<bool(Window)>& matches,
    Clock::time_point deadline, bool needDrawing)
{
    std::optional<Presentation> seen;
    XEvent event;
    while (nextEvent(event, deadline)) {
        const auto now = Clock::now();
        if (event.type == CreateNotify && event.xcreatewindow.parent == m_root) {
            trackDamage(event.xcreatewindow.window);
        } else if (event.type == MapNotify && event.xmap.event == m_root && !seen && matches(event.xmap.window)) {
            seen = Presentation { event.xmap.window, now, now };
            if (!needDrawing)
                return seen;
        } else if (event.type == m_damageEvent + XDamageNotify && seen) {
            // Events arrive in the server's order, so this drawing happened after the mapping.
            if (damagedDrawable(event) == seen->window) {
                seen->drawn = now;
                return seen;
            }
        }
    }
    return std::nullopt;
}

std::optional<Window> XWatch::findShown(const std::function<bool(Window)>& matches) const
{
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    if (!XQueryTree(m_display, m_root, &rootReturn, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i)
        if (isShown(children[i]) && matches(children[i]))
            found = children[i];
    XFree(children);
    return found;
}

std::optional<Clock::time_point> XWatch::awaitSettled(Window window, Clock::duration quiet, Clock::time_point deadline)
{
    auto lastDrawn = Clock::now();
    XEvent event;
    while (true) {
        if (nextEvent(event, std::min(lastDrawn + quiet, deadline))) {
            if (event.type == CreateNotify && event.xcreatewindow.parent == m_root)
                trackDamage(event.xcreatewindow.window);
            else if (event.type == m_damageEvent + XDamageNotify
                && damagedDrawable(event) == window)
                lastDrawn = Clock::now();
        }
        const auto now = Clock::now();
        if (now >= lastDrawn + quiet)
            return lastDrawn;
        if (now >= deadline)
            return std::nullopt;
    }
}

bool XWatch::awaitHidden(Window window, Clock::time_point deadline)
{
    XEvent event;
    while (isShown(window)) {
        if (!nextEvent(event, deadline))
            return false;
        if (event.type == CreateNotify && event.xcreatewindow.parent == m_root)
            trackDamage(event.xcreatewindow.window);
    }
    return true;
}

std::string XWatch::roleOf(Window window) const
{
    int format = 0;
    const auto bytes = property(m_display, window, "WM_WINDOW_ROLE", format);
    return format == 8 ? std::string(bytes.begin(), bytes.end()) : std::string();
}

long XWatch::pidOf(Window window) const
{
    int format = 0;
    const auto bytes = property(m_display, window, "_NET_WM_PID", format);
    if (format != 32 || bytes.size() < sizeof(long))
        return 0;
    long pid = 0;
    std::memcpy(&pid, bytes.data(), sizeof pid);
    return pid;
}

bool XWatch::isShown(Window window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

std::pair<int, int> XWatch::originOf(Window window) const
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, m_root, 0, 0, &x, &y, &child);
    return { x, y };
}

void XWatch::movePointer(int x, int y)
{
    XWarpPointer(m_display, None, m_root, 0, 0, 0, 0, x, y);
    XFlush(m_display);
}

void XWatch::click()
{
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

} // namespace bench
