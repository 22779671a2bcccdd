#include "platform/present/gtk/PresenterChoice.h"

#include "platform/present/gtk/GtkPresenter.h"
#include "platform/present/headless/HeadlessPresenter.h"

#include <cstdlib>
#include <string_view>

namespace platform::present::gtk {

PresenterChoice choosePresenter()
{
    const char* headless = std::getenv("NIMDESK_HEADLESS");
    if (!(headless && std::string_view(headless) == "1") && GtkPresenter::openDisplay())
        return { std::make_unique<GtkPresenter>(), true };
    return { std::make_unique<headless::HeadlessPresenter>(), false };
}

} // namespace platform::present::gtk
