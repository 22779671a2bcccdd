#pragma once
// The account strip and card beside the bar, 20 below its top: placed when loaded; the bar moves
// them along.
#include "box/windows/BoxWindow.h"

namespace box {

class SideStrip final : public BoxWindow {
public:
    using BoxWindow::BoxWindow;

private:
    void created() override;
};

} // namespace box
