#include "platform/present/gtk/GtkTopLevel.h"

#include "base/Encoding.h"
#include "platform/present/gtk/KeyMapping.h"
#include "platform/present/gtk/PixbufConversion.h"
#include "platform/ui/Desktop.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform::present::gtk {
namespace {

ui::Desktop* desktop()
{
    return ui::Desktop::current();
}

ui::Point screenPoint(double xRoot, double yRoot)
{
    return { static_cast<int>(xRoot), static_cast<int>(yRoot) };
}

void applyBounds(GtkWidget* widget, const ui::Rect& bounds)
{
    const int width = std::max(1, bounds.width());
    const int height = std::max(1, bounds.height());
    gtk_widget_set_size_request(widget, width, height);
    gtk_window_resize(GTK_WINDOW(widget), width, height);
    gtk_window_move(GTK_WINDOW(widget), bounds.left, bounds.top);
}

// A click gives a window the keyboard, as on every desktop; asked of the X server directly because
// the toolkit's way also raises the window, and the layer alone decides the stacking.
void takeKeyboardFocus(GtkWidget* widget, guint32 time)
{
    GdkWindow* native = gtk_widget_get_window(widget);
    if (native && GDK_IS_X11_WINDOW(native))
        XSetInputFocus(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native), RevertToParent, time);
}

// No window manager (a bare X server): nobody acts on an iconify request, so the window is
// unmapped by hand; the toolkit then reports it iconified itself.
bool windowManagerRuns(GtkWidget* widget)
{
    GdkScreen* screen = gtk_widget_get_screen(widget);
    return GDK_IS_X11_SCREEN(screen) && g_strcmp0(gdk_x11_screen_get_window_manager_name(screen), "unknown") != 0;
}

// Focus moves between our own windows through focus-out and focus-in; only when no window of the
// program holds it once things settle has another program taken it.
int checkApplicationFocus(void*)
{
    bool ours = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        ours = ours || gtk_window_is_active(GTK_WINDOW(item->data));
    g_list_free(windows);
    if (auto* layer = desktop(); layer && !ours)
        layer->applicationDeactivated();
    return G_SOURCE_REMOVE;
}

// For start-up measurements: the wall-clock time of the first picture drawn goes to the file
// NIMDESK_FIRST_FRAME_FILE names, once per process.
void markFirstFrame()
{
    static bool marked = false;
    if (marked)
        return;
    marked = true;
    const char* path = std::getenv("NIMDESK_FIRST_FRAME_FILE");
    if (!path || !*path)
        return;
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%lld\n", static_cast<long long>(g_get_real_time() / 1000));
        std::fclose(file);
    }
}

} // namespace

GtkTopLevel::GtkTopLevel(ui::Window window, const ui::TopLevelInfo& info)
    : m_window(window)
    , m_widget(gtk_window_new(GTK_WINDOW_TOPLEVEL))
    , m_container(gtk_fixed_new())
    , m_inputMethod(gtk_im_multicontext_new())
{
    GtkWindow* gtkWindow = GTK_WINDOW(m_widget);
    gtk_window_set_decorated(gtkWindow, FALSE);
    gtk_window_set_resizable(gtkWindow, TRUE);
    gtk_widget_set_app_paintable(m_widget, TRUE);
    // Per-pixel alpha needs a 32-bit visual (and a compositor to blend it).
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(m_widget)))
        gtk_widget_set_visual(m_widget, rgba);
    // The role (the window's class name) must be set before the X window exists.
    gtk_window_set_role(gtkWindow, base::gbkToUtf8Lossy(info.role).c_str());
    gtk_container_add(GTK_CONTAINER(m_widget), m_container);
    gtk_widget_show(m_container);
    gtk_widget_add_events(m_widget, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK
            | GDK_LEAVE_NOTIFY_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK
            | GDK_STRUCTURE_MASK);
    g_signal_connect(m_widget, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(m_widget, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(m_widget, "button-press-event", G_CALLBACK(onButton), this);
    g_signal_connect(m_widget, "button-release-event", G_CALLBACK(onButton), this);
    g_signal_connect(m_widget, "leave-notify-event", G_CALLBACK(onLeave), this);
    g_signal_connect(m_widget, "key-press-event", G_CALLBACK(onKey), this);
    g_signal_connect(m_widget, "key-release-event", G_CALLBACK(onKey), this);
    g_signal_connect(m_inputMethod, "commit", G_CALLBACK(onCommit), this);
    g_signal_connect(m_widget, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(m_widget, "window-state-event", G_CALLBACK(onWindowState), this);
    g_signal_connect(m_widget, "focus-out-event", G_CALLBACK(onFocusOut), this);
    gtk_widget_realize(m_widget);
    gtk_im_context_set_client_window(m_inputMethod, gtk_widget_get_window(m_widget));
    update(info);
}

GtkTopLevel::~GtkTopLevel()
{
    g_signal_handlers_disconnect_by_data(m_inputMethod, this);
    gtk_im_context_set_client_window(m_inputMethod, nullptr);
    g_object_unref(m_inputMethod);
    g_signal_handlers_disconnect_by_data(m_widget, this);
    gtk_widget_destroy(m_widget);
}

void GtkTopLevel::update(const ui::TopLevelInfo& info)
{
    GtkWindow* gtkWindow = GTK_WINDOW(m_widget);
    if (info.bounds != m_info.bounds || !gtk_widget_get_realized(m_widget) || m_info.bounds.isEmpty())
        applyBounds(m_widget, info.bounds);
    gtk_window_set_title(gtkWindow, base::gbkToUtf8Lossy(info.title).c_str());
    gtk_window_set_keep_above(gtkWindow, info.topMost);
    // Pop-ups stay off the task bar and the pager.
    gtk_window_set_skip_taskbar_hint(gtkWindow, info.toolWindow);
    gtk_window_set_skip_pager_hint(gtkWindow, info.toolWindow);
    gtk_window_set_accept_focus(gtkWindow, !info.noActivate);
    gtk_window_set_focus_on_map(gtkWindow, !info.noActivate);
    // The picture comes faded already; web views drawn over it fade with it.
    gtk_widget_set_opacity(m_container, info.opacity / 255.0);
    m_info = info;
}

void GtkTopLevel::setShown(bool shown)
{
    m_shown = shown;
    if (shown) {
        gtk_widget_show(m_widget);
        applyBounds(m_widget, m_info.bounds); // a window manager may have placed it while unmapped
        raise();
    } else {
        gtk_widget_hide(m_widget);
        m_picture = {};
    }
}

void GtkTopLevel::setIconified(bool iconified)
{
    GdkWindow* native = gtk_widget_get_window(m_widget);
    if (!native || !GDK_IS_X11_WINDOW(native) || iconified == m_iconified)
        return;
    m_iconified = iconified;
    if (iconified) {
        ++m_iconifyEchoes;
        gtk_window_iconify(GTK_WINDOW(m_widget));
        if (!windowManagerRuns(m_widget))
            XUnmapWindow(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native));
    } else if (m_shown) {
        // Mapping an iconic window is how a client brings it back, with or without a window manager.
        ++m_iconifyEchoes;
        XMapWindow(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native));
        raise();
    }
}

void GtkTopLevel::setOwner(GtkTopLevel* owner)
{
    gtk_window_set_transient_for(GTK_WINDOW(m_widget), owner ? GTK_WINDOW(owner->m_widget) : nullptr);
}

void GtkTopLevel::raise()
{
    if (GdkWindow* native = gtk_widget_get_window(m_widget))
        gdk_window_raise(native);
}

void GtkTopLevel::present(const gfx::Surface& picture, const ui::Rect& dirty)
{
    const bool resized = picture.width() != m_picture.width() || picture.height() != m_picture.height();
    m_picture = picture.share();
    if (resized)
        gtk_widget_queue_draw(m_widget);
    else
        gtk_widget_queue_draw_area(m_widget, dirty.left, dirty.top, dirty.width(), dirty.height());
}

int GtkTopLevel::onDraw(GtkWidget*, void* context, GtkTopLevel* self)
{
    auto* cairo = static_cast<cairo_t*>(context);
    cairo_save(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    if (self->m_picture.isEmpty()) {
        cairo_set_source_rgba(cairo, 0, 0, 0, 0);
        cairo_paint(cairo);
    } else {
        // Surfaces keep premultiplied ARGB32 rows, cairo's own image format.
        cairo_surface_t* source = cairo_image_surface_create_for_data(const_cast<unsigned char*>(self->m_picture.data()),
            CAIRO_FORMAT_ARGB32, self->m_picture.width(), self->m_picture.height(), self->m_picture.stride());
        cairo_set_source_surface(cairo, source, 0, 0);
        cairo_paint(cairo);
        cairo_surface_destroy(source);
        markFirstFrame();
    }
    cairo_restore(cairo);
    return FALSE; // children (web views) draw on top
}

int GtkTopLevel::onMotion(GtkWidget*, void* event, GtkTopLevel*)
{
    auto* motion = static_cast<GdkEventMotion*>(event);
    if (auto* layer = desktop())
        layer->mouseMoved(screenPoint(motion->x_root, motion->y_root));
    gdk_event_request_motions(motion);
    return TRUE;
}

int GtkTopLevel::onButton(GtkWidget*, void* event, GtkTopLevel* self)
{
    auto* button = static_cast<GdkEventButton*>(event);
    // The layer tells double clicks from two presses by itself, as it does for recorded input.
    if (button->type != GDK_BUTTON_PRESS && button->type != GDK_BUTTON_RELEASE)
        return TRUE;
    if (button->button != 1 && button->button != 3)
        return FALSE;
    if (button->type == GDK_BUTTON_PRESS && !self->m_info.noActivate)
        takeKeyboardFocus(self->m_widget, button->time);
    if (auto* layer = desktop()) {
        const auto which = button->button == 1 ? ui::MouseButton::Left : ui::MouseButton::Right;
        layer->mouseButton(which, button->type == GDK_BUTTON_PRESS, screenPoint(button->x_root, button->y_root));
    }
    return TRUE;
}

int GtkTopLevel::onLeave(GtkWidget*, void* event, GtkTopLevel*)
{
    auto* crossing = static_cast<GdkEventCrossing*>(event);
    // Entering a child (a web view) is not leaving the window.
    if (crossing->detail == GDK_NOTIFY_INFERIOR)
        return FALSE;
    if (auto* layer = desktop())
        layer->mouseMoved(screenPoint(crossing->x_root, crossing->y_root));
    return FALSE;
}

int GtkTopLevel::onKey(GtkWidget*, void* event, GtkTopLevel* self)
{
    auto* key = static_cast<GdkEventKey*>(event);
    const bool pressed = key->type == GDK_KEY_PRESS;
    auto* layer = desktop();
    if (!layer)
        return FALSE;
    // The key itself first, then the text it makes, as the layer expects them.
    if (const auto virtualKey = virtualKeyFromKeyval(key->keyval))
        layer->keyChanged(virtualKey, pressed);
    gtk_im_context_filter_keypress(self->m_inputMethod, key);
    return TRUE;
}

void GtkTopLevel::onCommit(GtkIMContext*, const char* text, GtkTopLevel*)
{
    if (auto* layer = desktop(); layer && text)
        layer->textEntered(text);
}

void GtkTopLevel::setIcons(const gfx::Image& small, const gfx::Image& big)
{
    GList* icons = nullptr;
    std::vector<PixbufPointer> kept;
    for (const gfx::Image* icon : { &small, &big }) {
        if (icon->isNull())
            continue;
        kept.push_back(pixbufFromSurface(icon->frame()));
        if (kept.back())
            icons = g_list_append(icons, kept.back().get());
    }
    gtk_window_set_icon_list(GTK_WINDOW(m_widget), icons);
    g_list_free(icons);
}

int GtkTopLevel::onDelete(GtkWidget*, void*, GtkTopLevel* self)
{
    // The window decides through WM_CLOSE; the toolkit must not destroy it behind the layer's back.
    if (auto* layer = desktop())
        layer->closeRequested(self->m_window);
    return TRUE;
}

int GtkTopLevel::onWindowState(GtkWidget*, void* event, GtkTopLevel* self)
{
    auto* state = static_cast<GdkEventWindowState*>(event);
    if (!(state->changed_mask & GDK_WINDOW_STATE_ICONIFIED))
        return FALSE;
    // Our own requests come back late, possibly after a newer one: they are not the user's doing.
    if (self->m_iconifyEchoes > 0) {
        --self->m_iconifyEchoes;
        return FALSE;
    }
    const bool iconified = (state->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (iconified == self->m_iconified)
        return FALSE;
    self->m_iconified = iconified;
    if (auto* layer = desktop())
        layer->iconifiedByDesktop(self->m_window, iconified);
    return FALSE;
}

int GtkTopLevel::onFocusOut(GtkWidget*, void*, GtkTopLevel*)
{
    static guint pending = 0;
    if (pending == 0) {
        pending = g_timeout_add(50, [](void* data) -> int {
            pending = 0;
            return checkApplicationFocus(data);
        }, nullptr);
    }
    return FALSE;
}

} // namespace platform::present::gtk
