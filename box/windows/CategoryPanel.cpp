#include "box/windows/CategoryPanel.h"

#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"

namespace box {

CategoryPanel::CategoryPanel(BoxShell& shell, const WindowTemplate& layout, int belowBarTop)
    : BoxWindow(shell, layout)
    , m_belowBarTop(belowBarTop)
{
}

void CategoryPanel::created()
{
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(besideBar(bar->rect(), m_belowBarTop));
}

} // namespace box
