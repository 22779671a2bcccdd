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

// A GtkPresenter when the display in $DISPLAY opens, else a HeadlessPresenter. Setting
// NIMDESK_HEADLESS=1 asks for the virtual screen even when a display is there.
PresenterChoice choosePresenter();

} // namespace platform::present::gtk
