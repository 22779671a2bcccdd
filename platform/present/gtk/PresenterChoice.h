#pragma once
// The one place a program picks how its windows are shown: on the display when one can be
// opened, on a virtual screen otherwise, so the program keeps running either way.
#include "platform/ui/Presenter.h"

#include <memory>

namespace platform::present::gtk {

struct PresenterChoice {
    std::unique_ptr<ui::Presenter> presenter; // never null
    bool onDisplay { false };                 // false: the headless presenter was chosen
};

// Whether this run shows its windows on a display: true when the display in $DISPLAY opens (it is
// then open for the GTK presenter), false when it cannot or NIMDESK_HEADLESS=1 asks for the virtual
// screen. Programs that build their own presenter ask this; the rest call choosePresenter().
bool useDisplay();

// A GtkPresenter when useDisplay(), else a HeadlessPresenter.
PresenterChoice choosePresenter();

} // namespace platform::present::gtk
