/*
 * Picks the presenter: the GTK one when nothing forces headless and the display opens, the
 * headless one otherwise.
 */
#include "platform/present/gtk/PresenterChoice.h"

#include "platform/present/gtk/GtkPresenter.h"
#include "platform/present/headless/HeadlessPresenter.h"

#include <cstdlib>
#include <string_view>

namespace platform::present::gtk {

bool useDisplay()
{
    const char* headless = std::getenv("NIMDESK_HEADLESS");
    // Only the exact value "1" forces headless, and in that case the display is never opened.
    return !(headless && std::string_view(headless) == "1") && GtkPresenter::openDisplay();
}

PresenterChoice choosePresenter()
{
    if (useDisplay())
        return { std::make_unique<GtkPresenter>(), true };
    return { std::make_unique<headless::HeadlessPresenter>(), false };
}

} // namespace platform::present::gtk
