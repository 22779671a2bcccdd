/*
 * Keeps a cached pointer position and a stale flag. An X event filter on every window watches
 * XInput2 raw motion on the root, plus crossing and motion events. Each such event marks the
 * position stale and, once per burst, schedules mayHaveMoved on an idle source. position() returns
 * the cached value while it is fresh, and otherwise asks the server with XIQueryPointer. Without
 * X11 or XInput it asks GDK every time. The destructor removes the idle source, the filter and the
 * raw-motion selection.
 */
#include "platform/present/gtk/PointerTracker.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <X11/extensions/XInput2.h>

namespace platform::present::gtk {
namespace {

GdkDevice* masterPointer()
{
    GdkDisplay* display = gdk_display_get_default();
    return display ? gdk_seat_get_pointer(gdk_display_get_default_seat(display)) : nullptr;
}

void selectRawMotion(Display* display, bool wanted)
{
    // The mask covers every XI event. Left all zero, it deselects raw motion on the root for all
    // master devices.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (wanted)
        XISetMask(bits, XI_RawMotion);
    XIEventMask mask { XIAllMasterDevices, static_cast<int>(sizeof bits), bits };
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
}

} // namespace

struct PointerTracker::Listener {
    static GdkFilterReturn filter(GdkXEvent* xevent, GdkEvent*, gpointer tracker);
    static gboolean report(gpointer tracker);
};

PointerTracker::PointerTracker(std::function<void()> mayHaveMoved)
    : m_mayHaveMoved(std::move(mayHaveMoved))
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return;
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    int event = 0;
    int error = 0;
    // Generic XI events carry this opcode in xcookie.extension, which is how the filter recognises
    // them.
    if (!XQueryExtension(xdisplay, "XInputExtension", &m_inputOpcode, &event, &error))
        return;
    // Raw events go to the root window whatever window the pointer is over and whoever grabbed it.
    selectRawMotion(xdisplay, true);
    // With a null window the filter sees every event of the display before GDK translates it.
    gdk_window_add_filter(nullptr, &Listener::filter, this);
    m_listening = true;
}

PointerTracker::~PointerTracker()
{
    // A pending report is removed first, so report never runs on a destroyed tracker.
    if (m_reportSource)
        g_source_remove(m_reportSource);
    if (!m_listening)
        return;
    gdk_window_remove_filter(nullptr, &Listener::filter, this);
    if (GdkDisplay* display = gdk_display_get_default())
        selectRawMotion(GDK_DISPLAY_XDISPLAY(display), false);
}

ui::Point PointerTracker::position()
{
    if (m_listening && !m_stale)
        return m_position;
    // Cleared before asking: motion reported while the answer travels marks it stale again.
    m_stale = false;
    GdkDevice* pointer = masterPointer();
    if (!pointer)
        return m_position;
    if (!m_listening) {
        gdk_device_get_position(pointer, nullptr, &m_position.x, &m_position.y);
        return m_position;
    }
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(gdk_device_get_display(pointer));
    Window root = 0;
    Window child = 0;
    double rootX = 0;
    double rootY = 0;
    double windowX = 0;
    double windowY = 0;
    XIButtonState buttons {};
    XIModifierState modifiers {};
    XIGroupState group {};
    // Asked relative to the default root window, so rootX and rootY are screen coordinates; they
    // are truncated to int.
    const bool onScreen = XIQueryPointer(xdisplay, gdk_x11_device_get_id(pointer), DefaultRootWindow(xdisplay), &root,
        &child, &rootX, &rootY, &windowX, &windowY, &buttons, &modifiers, &group);
    // XIQueryPointer allocates the button mask, and the caller must free it.
    XFree(buttons.mask);
    // False when the pointer is on another screen; the last known position is kept.
    if (onScreen)
        m_position = { static_cast<int>(rootX), static_cast<int>(rootY) };
    return m_position;
}

void PointerTracker::sawMotion()
{
    // Only the first sign of motion after a query schedules a report. For example, a hundred
    // motion events between two position() calls produce one mayHaveMoved.
    if (m_stale)
        return;
    m_stale = true;
    // Reported from the main loop, not from inside the toolkit's event translation.
    if (m_mayHaveMoved && !m_reportSource)
        m_reportSource = g_idle_add(&Listener::report, this);
}

gboolean PointerTracker::Listener::report(gpointer tracker)
{
    auto* self = static_cast<PointerTracker*>(tracker);
    // Cleared before the callback because returning G_SOURCE_REMOVE ends the source. The
    // destructor must not remove it again, and a later motion may schedule a new one.
    self->m_reportSource = 0;
    self->m_mayHaveMoved();
    return G_SOURCE_REMOVE;
}

GdkFilterReturn PointerTracker::Listener::filter(GdkXEvent* xevent, GdkEvent*, gpointer tracker)
{
    auto* self = static_cast<PointerTracker*>(tracker);
    const auto* event = static_cast<const XEvent*>(xevent);
    // XI2 events arrive as GenericEvent cookies; only evtype is read, so the cookie data is never
    // fetched.
    if (event->type == GenericEvent && event->xcookie.extension == self->m_inputOpcode) {
        switch (event->xcookie.evtype) {
        case XI_RawMotion:
            self->sawMotion();
            // Nobody else here asked for raw motion: the toolkit need not look at it.
            return GDK_FILTER_REMOVE;
        case XI_Enter:
        case XI_Leave:
        // These XI2 events also concern our own windows, so they continue on to GDK.
        case XI_Motion:
            self->sawMotion();
            break;
        default:
            break;
        }
    } else if (event->type == EnterNotify || event->type == LeaveNotify || event->type == MotionNotify) {
        self->sawMotion();
    }
    return GDK_FILTER_CONTINUE;
}

} // namespace platform::present::gtk
