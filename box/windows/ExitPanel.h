#pragma once
// A panel that confirms leaving the box: beside the bar (its exit button) or at the lower right
// corner of the screen (the tray icon's right click). Confirm exits, cancel hides the panel.
#include "box/windows/BoxWindow.h"

namespace box {

class ExitPanel final : public BoxWindow {
public:
    enum class Place { BesideBar, ScreenCorner };
    ExitPanel(BoxShell& shell, const WindowTemplate& layout, Place place);

private:
    void created() override;
    void clicked(std::string_view control) override;

    Place m_place;
};

} // namespace box
