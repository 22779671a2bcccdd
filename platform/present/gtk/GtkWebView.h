#pragma once
// A page engine view placed over a web-view control's rectangle inside its top-level, with the
// engine's events handed to the window layer as the control's notifications.
#include "platform/ui/Types.h"

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace platform::present::gtk {

class GtkWebView {
public:
    // Creates the engine view inside `container` (a fixed-position container) for control `view`.
    // The first one starts the engine's processes.
    GtkWebView(ui::Window view, GtkWidget* container);
    ~GtkWebView();
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    // Moves and sizes it (container coordinates) and shows or hides it.
    void place(const ui::Rect& rect, bool visible);
    void navigate(const std::string& utf8Address);
    void goBack();
    // The address shown now (UTF-8); empty before the first page.
    std::string address() const;

    GtkWidget* container() const { return m_container; }

private:
    static void onLoadChanged(WebKitWebView*, int loadEvent, GtkWebView* self);
    static void onMouseTarget(WebKitWebView*, void* hit, unsigned modifiers, GtkWebView* self);
    static int onDecidePolicy(WebKitWebView*, void* decision, int type, GtkWebView* self);
    static GtkWidget* onCreate(WebKitWebView*, void* action, GtkWebView* self);

    ui::Window m_view;
    GtkWidget* m_container { nullptr };
    GtkWidget* m_widget { nullptr };
    std::string m_statusText;
};

} // namespace platform::present::gtk
