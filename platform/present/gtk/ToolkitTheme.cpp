#include "platform/present/gtk/ToolkitTheme.h"

#include <gtk/gtk.h>

extern "C" void nimdesk_plain_theme_register_resource(void);

namespace platform::present::gtk {
namespace {

bool g_plainInForce = false;

} // namespace

void offerPlainTheme()
{
    static const bool registered = (nimdesk_plain_theme_register_resource(), true);
    (void)registered;
}

void plainThemeStarted()
{
    // The settings read their theme when they are made, which is now, while GTK_THEME names ours.
    g_plainInForce = gtk_settings_get_default() != nullptr;
}

void useConfiguredTheme()
{
    if (!g_plainInForce)
        return;
    g_plainInForce = false;
    // GTK_THEME is gone by now: told the theme's name changed, the settings read the configured one.
    g_object_notify(G_OBJECT(gtk_settings_get_default()), "gtk-theme-name");
}

} // namespace platform::present::gtk
