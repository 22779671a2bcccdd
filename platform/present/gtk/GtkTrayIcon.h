#pragma once
// The tray icon of one window in the X11 notification area; its clicks go to the window layer.
#include "base/Text.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Types.h"

#include <string>

typedef struct _GtkStatusIcon GtkStatusIcon;

namespace platform::present::gtk {

class GtkTrayIcon {
public:
    // Shows a status icon for `owner` at once; a display without a tray leaves it unshown.
    explicit GtkTrayIcon(ui::Window owner);
    ~GtkTrayIcon();
    GtkTrayIcon(const GtkTrayIcon&) = delete;
    GtkTrayIcon& operator=(const GtkTrayIcon&) = delete;

    // The text shown when the pointer rests on the icon (GBK).
    void setTip(const base::Text& tip);
    // The icon's picture; an empty surface keeps the previous one.
    void setIcon(const gfx::Surface& picture);
    // Whether a tray has taken the icon in (false on a display without one).
    bool isShown() const;
    // The tip as the tray shows it (UTF-8).
    std::string tip() const;

    // The toolkit object, for tests that play the tray's part.
    GtkStatusIcon* native() const { return m_icon; }

private:
    ui::Window m_owner;
    GtkStatusIcon* m_icon { nullptr };
};

} // namespace platform::present::gtk
