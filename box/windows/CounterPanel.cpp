#include "box/windows/CounterPanel.h"

#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"

#include <string>

namespace box {

void CounterPanel::created()
{
    for (int i = 1; i <= 5; ++i)
        setControlText("数量" + std::to_string(i), "0");
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(counterPanelPlace(bar->rect()));
}

} // namespace box
