#pragma once
// The five microblog counts under the bar's buttons; they start at "0".
#include "box/windows/BoxWindow.h"

namespace box {

class CounterPanel final : public BoxWindow {
public:
    using BoxWindow::BoxWindow;

private:
    void created() override;
};

} // namespace box
