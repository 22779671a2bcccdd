#pragma once
// A category panel beside the bar (music, video, shopping, life, games): placed once, when loaded,
// at its own depth below the bar's top.
#include "box/windows/BoxWindow.h"

namespace box {

class CategoryPanel final : public BoxWindow {
public:
    // `belowBarTop`: how far below the bar's top the panel hangs.
    CategoryPanel(BoxShell& shell, const WindowTemplate& layout, int belowBarTop);

private:
    void created() override;

    int m_belowBarTop;
};

} // namespace box
