#pragma once
// The page-engine view of the loadable module: a WebKit view placed over a web-view control's
// rectangle inside its top-level, its events reported as the control's notifications.
#include "platform/present/gtk/WebEngineView.h"

typedef struct _WebKitWebView WebKitWebView;

namespace platform::present::gtk {

class GtkWebView final : public WebEngineView {
public:
    // Creates the engine view inside `container` (a fixed-position container). The first one
    // starts the engine's processes.
    GtkWebView(GtkWidget* container, Report report);
    ~GtkWebView() override;
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    void place(const ui::Rect& rect, bool visible) override;
    void navigate(const std::string& utf8Address) override;
    void goBack() override;
    GtkWidget* container() const override { return m_container; }

private:
    static void onLoadChanged(WebKitWebView*, int loadEvent, GtkWebView* self);
    static void onMouseTarget(WebKitWebView*, void* hit, unsigned modifiers, GtkWebView* self);
    static int onDecidePolicy(WebKitWebView*, void* decision, int type, GtkWebView* self);
    static GtkWidget* onCreate(WebKitWebView*, void* action, GtkWebView* self);

    Report m_report;
    GtkWidget* m_container { nullptr };
    GtkWidget* m_widget { nullptr };
    std::string m_statusText;
};

} // namespace platform::present::gtk
