/*
 * Puts a WebKit view into a fixed container and turns its signals into the control's notifications
 * through m_report. A finished load reports the page address, and a change of the link under the
 * pointer reports status text. A navigation or new-window request is offered to m_report first,
 * and a true answer cancels it. The object holds its own reference on the widget until the
 * destructor. A popup that is not cancelled gets a plain toplevel window, shown at ready-to-show
 * and destroyed at close.
 */
#include "platform/present/gtk/GtkWebView.h"

#include "platform/ui/Messages.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace platform::present::gtk {
namespace {

void closePopup(WebKitWebView* popupView, GtkWidget* popupWindow)
{
    (void)popupView;
    // Destroying the window also destroys the popup view it contains.
    gtk_widget_destroy(popupWindow);
}

void showPopup(WebKitWebView* popupView, GtkWidget* popupWindow)
{
    WebKitWindowProperties* properties = webkit_web_view_get_window_properties(popupView);
    GdkRectangle geometry {};
    webkit_window_properties_get_geometry(properties, &geometry);
    // Uses the size the page asked for, with 800 by 600 for any side it left out. For example,
    // width 300 and no height gives 300 by 600.
    gtk_window_set_default_size(GTK_WINDOW(popupWindow), geometry.width > 0 ? geometry.width : 800,
        geometry.height > 0 ? geometry.height : 600);
    gtk_widget_show_all(popupWindow);
}

} // namespace

GtkWebView::GtkWebView(GtkWidget* container, Report report)
    : m_report(std::move(report))
    , m_container(container)
    , m_widget(webkit_web_view_new())
{
    // The new view starts with a floating reference. Sinking it makes this object an owner, so the
    // container's reference comes on top, and removing the view from the container does not
    // destroy it.
    g_object_ref_sink(m_widget);
    g_signal_connect(m_widget, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(m_widget, "mouse-target-changed", G_CALLBACK(onMouseTarget), this);
    g_signal_connect(m_widget, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(m_widget, "create", G_CALLBACK(onCreate), this);
    gtk_fixed_put(GTK_FIXED(m_container), m_widget, 0, 0);
}

GtkWebView::~GtkWebView()
{
    // Handlers go first, so nothing calls into this object while loading stops and the view is
    // removed.
    g_signal_handlers_disconnect_by_data(m_widget, this);
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(m_widget));
    // The view may already have no parent; it is only removed from one it still has.
    if (GtkWidget* parent = gtk_widget_get_parent(m_widget))
        gtk_container_remove(GTK_CONTAINER(parent), m_widget);
    g_object_unref(m_widget);
}

void GtkWebView::place(const ui::Rect& rect, bool visible)
{
    gtk_fixed_move(GTK_FIXED(m_container), m_widget, rect.left, rect.top);
    // Each side is at least 1 pixel: an empty or inverted rectangle, such as width -5, becomes 1.
    gtk_widget_set_size_request(m_widget, std::max(1, rect.width()), std::max(1, rect.height()));
    gtk_widget_set_visible(m_widget, visible);
}

void GtkWebView::navigate(const std::string& utf8Address)
{
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_widget), utf8Address.c_str());
}

void GtkWebView::goBack()
{
    webkit_web_view_go_back(WEBKIT_WEB_VIEW(m_widget));
}

void GtkWebView::onLoadChanged(WebKitWebView* webView, int loadEvent, GtkWebView* self)
{
    // Only the finished stage reports; the started, redirected and committed stages pass silently.
    if (loadEvent != WEBKIT_LOAD_FINISHED)
        return;
    const char* uri = webkit_web_view_get_uri(webView);
    self->m_report(ui::WVN_PAGELOADED, uri ? uri : "");
}

void GtkWebView::onMouseTarget(WebKitWebView*, void* hit, unsigned, GtkWebView* self)
{
    auto* result = static_cast<WebKitHitTestResult*>(hit);
    // The status line names the link under the pointer, and goes blank off links.
    const char* link = webkit_hit_test_result_context_is_link(result) ? webkit_hit_test_result_get_link_uri(result) : nullptr;
    std::string text = link ? link : "";
    // Sent only when the text changes, so moving over the same link, or across non-link content,
    // reports nothing more.
    if (text == self->m_statusText)
        return;
    self->m_statusText = text;
    self->m_report(ui::WVN_STATUSTEXT, text);
}

int GtkWebView::onDecidePolicy(WebKitWebView*, void* decision, int type, GtkWebView* self)
{
    // Response and new-window decisions are left to WebKit's default handling.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // A true answer from the control cancels: the decision is ignored and TRUE claims it.
    if (self->m_report(ui::WVN_NAVIGATING, uri ? uri : "")) {
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        return TRUE;
    }
    return FALSE;
}

GtkWidget* GtkWebView::onCreate(WebKitWebView* webView, void* action, GtkWebView* self)
{
    auto* navigation = static_cast<WebKitNavigationAction*>(action);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(navigation));
    // Returning null tells WebKit that no new view is made, which blocks the popup.
    if (self->m_report(ui::WVN_NEWWINDOW, uri ? uri : ""))
        return nullptr;
    // Not cancelled: the page gets a plain window of its own, closed with the page.
    GtkWidget* popupWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The view returned from create must be related to the view that asked for it.
    GtkWidget* popupView = webkit_web_view_new_with_related_view(webView);
    gtk_container_add(GTK_CONTAINER(popupWindow), popupView);
    // The window is shown only at ready-to-show, once the page's geometry is known.
    g_signal_connect(popupView, "ready-to-show", G_CALLBACK(showPopup), popupWindow);
    g_signal_connect(popupView, "close", G_CALLBACK(closePopup), popupWindow);
    return popupView;
}

} // namespace platform::present::gtk

// Factory that makes a view; the caller owns the returned object.
platform::present::gtk::WebEngineView* nimdeskCreateWebEngineView(GtkWidget* container,
    platform::present::gtk::WebEngineView::Report report)
{
    return new platform::present::gtk::GtkWebView(container, std::move(report));
}
