#pragma once
// Loads the page-engine module the first time a view is needed and makes views with it.
#include "platform/present/gtk/WebEngineView.h"

#include <memory>
#include <string>

typedef struct _GModule GModule;

namespace platform::present::gtk {

class WebEngineLoader {
public:
    WebEngineLoader() = default;
    WebEngineLoader(const WebEngineLoader&) = delete;
    WebEngineLoader& operator=(const WebEngineLoader&) = delete;

    // A new view inside `container`; null when the module cannot be loaded (the reason is printed
    // once on standard error and web views then stay without pages).
    std::unique_ptr<WebEngineView> create(GtkWidget* container, WebEngineView::Report report);
    // Whether the module has been loaded (and so the engine may have started).
    bool loaded() const { return m_create != nullptr; }

    // The module's file name, looked for beside the program first.
    static constexpr const char* kModuleName = "libnimdesk_webengine.so";

private:
    bool load();

    using CreateView = WebEngineView* (*)(GtkWidget*, WebEngineView::Report);
    CreateView m_create { nullptr };
    bool m_failed { false };
};

} // namespace platform::present::gtk
