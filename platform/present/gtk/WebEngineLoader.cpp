/*
 * Finds and loads the page-engine module on the first create(), keeps its one exported factory and
 * makes every later view through that function pointer. A failed search is remembered, so later
 * calls return null at once and the reason is printed only once.
 */
#include "platform/present/gtk/WebEngineLoader.h"

#include "platform/files/ProgramDirectory.h"
#include "platform/present/gtk/ToolkitTheme.h"

#include <gmodule.h>

#include <cstdio>

namespace platform::present::gtk {

std::unique_ptr<WebEngineView> WebEngineLoader::create(GtkWidget* container, WebEngineView::Report report)
{
    // A set m_create means the module is already loaded, so load() runs only until it succeeds.
    if (!m_create && !load())
        return nullptr;
    return std::unique_ptr<WebEngineView>(m_create(container, std::move(report)));
}

bool WebEngineLoader::load()
{
    // After one failed search, candidates are never tried again.
    if (m_failed)
        return false;
    std::string reasons;
    for (const auto& path : moduleCandidates(kModuleName, NIMDESK_WEBENGINE_MODULE)) {
        if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS))
            continue;
        GModule* module = g_module_open(path.c_str(), G_MODULE_BIND_LOCAL);
        gpointer symbol = nullptr;
        if (module && g_module_symbol(module, "nimdeskCreateWebEngineView", &symbol) && symbol) {
            // The engine keeps threads and processes of its own: it stays loaded for good.
            g_module_make_resident(module);
            m_create = reinterpret_cast<CreateView>(symbol);
            // Page views bring the toolkit's own widgets (scroll bars, menus, pickers).
            useConfiguredTheme();
            return true;
        }
        // This records why a candidate that exists failed, either to open or to give the entry
        // point. The module is closed and the next candidate is tried.
        reasons += std::string(" ") + g_module_error();
        if (module)
            g_module_close(module);
    }
    m_failed = true;
    // Reasons stay empty only when no candidate file existed.
    std::fprintf(stderr, "web pages cannot be shown: the page engine module %s did not load%s\n", kModuleName,
        reasons.empty() ? " (not found)" : reasons.c_str());
    return false;
}

} // namespace platform::present::gtk
