#pragma once
// One top-level of the window layer as an undecorated X11 window with an RGBA visual that shows the
// layer's finished picture and hands mouse and keyboard input back to the layer.
#include "platform/gfx/Image.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Presenter.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkIMContext GtkIMContext;

namespace platform::present::gtk {

class GtkTopLevel {
public:
    GtkTopLevel(ui::Window window, const ui::TopLevelInfo& info);
    ~GtkTopLevel();
    GtkTopLevel(const GtkTopLevel&) = delete;
    GtkTopLevel& operator=(const GtkTopLevel&) = delete;

    // Follows new bounds, order flags and title.
    void update(const ui::TopLevelInfo& info);
    // A hidden window lets go of its picture; the layer presents it again when it is shown.
    void setShown(bool shown);
    // Iconifies the window or brings it back, whether or not a window manager runs.
    void setIconified(bool iconified);
    // Keeps the window above `owner` (null: none) where a window manager honours it.
    void setOwner(GtkTopLevel* owner);
    // Puts the window above the others on the X server itself: without a window manager nobody
    // else restacks it.
    void raise();
    // The icons the desktop shows for the window (null images are left out).
    void setIcons(const gfx::Image& small, const gfx::Image& big);
    // Shows the layer's picture (its pixels are shared, not copied) and repaints the changed part.
    void present(const gfx::Surface& picture, const ui::Rect& dirty);

    const ui::TopLevelInfo& info() const { return m_info; }
    bool isShown() const { return m_shown; }
    // Whether it holds the layer's pixels (only while shown and after a present).
    bool holdsPicture() const { return !m_picture.isEmpty(); }
    // The container child widgets (web views) are placed in, in window coordinates.
    GtkWidget* container() const { return m_container; }
    GtkWidget* widget() const { return m_widget; }
    // The input method that turns key presses into text, for tests that play an input method.
    GtkIMContext* inputMethod() const { return m_inputMethod; }

private:
    static int onDraw(GtkWidget*, void* cairo, GtkTopLevel* self);
    static int onMotion(GtkWidget*, void* event, GtkTopLevel* self);
    static int onButton(GtkWidget*, void* event, GtkTopLevel* self);
    static int onLeave(GtkWidget*, void* event, GtkTopLevel* self);
    static int onKey(GtkWidget*, void* event, GtkTopLevel* self);
    static void onCommit(GtkIMContext*, const char* text, GtkTopLevel* self);
    static int onDelete(GtkWidget*, void* event, GtkTopLevel* self);
    static int onWindowState(GtkWidget*, void* event, GtkTopLevel* self);
    static int onFocusOut(GtkWidget*, void* event, GtkTopLevel* self);

    ui::Window m_window;
    ui::TopLevelInfo m_info;
    bool m_shown { false };
    bool m_iconified { false };  // as last asked for, by the layer or the desktop
    int m_iconifyEchoes { 0 };   // state reports still to come back from our own requests
    gfx::Surface m_picture; // the layer's pixels, held only while shown
    GtkWidget* m_widget { nullptr };
    GtkWidget* m_container { nullptr };
    GtkIMContext* m_inputMethod { nullptr };
};

} // namespace platform::present::gtk
