/*
 * Wraps a GTK status icon for one window. The constructor makes the icon visible at once and
 * connects its press and release signals to one handler, which turns left double clicks, left
 * releases and right releases into the layer's tray-click messages for the owning window. Each
 * connection carries its own heap copy of the owner, so the handler never reaches the GtkTrayIcon
 * object. The tip goes in as GBK and is converted to UTF-8; it is read back as UTF-8. Pictures
 * pass through the pixbuf conversion first.
 */
#include "platform/present/gtk/GtkTrayIcon.h"

#include "base/Encoding.h"
#include "platform/present/gtk/PixbufConversion.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"

#include <gtk/gtk.h>

#include <memory>

// The status icon is the one notification-area icon X11 desktops without a session bus show;
// what replaces it needs a D-Bus service this program cannot count on.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace platform::present::gtk {
namespace {

struct ClickTarget {
    ui::Window owner;
};

gboolean onButton(GtkStatusIcon*, GdkEventButton* event, gpointer data)
{
    // The owner comes from this connection's own ClickTarget, so a click needs no pointer to the
    // GtkTrayIcon.
    const ui::Window owner = static_cast<ClickTarget*>(data)->owner;
    auto* layer = ui::Desktop::current();
    // With no current desktop the click is dropped, but it is still reported as handled.
    if (!layer)
        return TRUE;
    // GTK sends a GDK_2BUTTON_PRESS after the second ordinary press, so a left double click
    // reaches the layer as WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP. Single presses and the
    // middle button map to nothing.
    if (event->type == GDK_2BUTTON_PRESS && event->button == 1)
        layer->trayClicked(owner, ui::WM_LBUTTONDBLCLK);
    else if (event->type == GDK_BUTTON_RELEASE && event->button == 1)
        layer->trayClicked(owner, ui::WM_LBUTTONUP);
    else if (event->type == GDK_BUTTON_RELEASE && event->button == 3)
        layer->trayClicked(owner, ui::WM_RBUTTONUP);
    return TRUE;
}

void freeTarget(gpointer data, GClosure*)
{
    delete static_cast<ClickTarget*>(data);
}

} // namespace

GtkTrayIcon::GtkTrayIcon(ui::Window owner)
    : m_owner(owner)
    , m_icon(gtk_status_icon_new())
{
    // Each of the two connections gets its own ClickTarget, and freeTarget deletes each one when
    // its connection goes away.
    for (const char* signal : { "button-press-event", "button-release-event" })
        g_signal_connect_data(m_icon, signal, G_CALLBACK(onButton), new ClickTarget { owner }, freeTarget, GConnectFlags {});
    gtk_status_icon_set_visible(m_icon, TRUE);
}

GtkTrayIcon::~GtkTrayIcon()
{
    // Hidden before the reference is released, so the tray lets go of the icon.
    gtk_status_icon_set_visible(m_icon, FALSE);
    g_object_unref(m_icon);
}

void GtkTrayIcon::setTip(const base::Text& tip)
{
    gtk_status_icon_set_tooltip_text(m_icon, base::gbkToUtf8Lossy(tip).c_str());
}

std::string GtkTrayIcon::tip() const
{
    // The getter hands back a newly allocated copy or null; g_free releases it, and null reads as
    // "".
    std::unique_ptr<gchar, decltype(&g_free)> text(gtk_status_icon_get_tooltip_text(m_icon), g_free);
    return text ? text.get() : "";
}

void GtkTrayIcon::setIcon(const gfx::Surface& picture)
{
    // An empty surface gives no pixbuf, which leaves the previous picture in place.
    if (auto pixbuf = pixbufFromSurface(picture))
        gtk_status_icon_set_from_pixbuf(m_icon, pixbuf.get());
}

bool GtkTrayIcon::isShown() const
{
    return gtk_status_icon_is_embedded(m_icon);
}

} // namespace platform::present::gtk

G_GNUC_END_IGNORE_DEPRECATIONS
