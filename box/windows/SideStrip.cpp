#include "box/windows/SideStrip.h"

#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"

namespace box {

SideStrip::SideStrip(BoxShell& shell, const WindowTemplate& layout, Edge edge)
    : BoxWindow(shell, layout)
    , m_edge(edge)
{
}

void SideStrip::created()
{
    const BoxWindow* bar = shell().window("MainBar");
    if (!bar)
        return;
    moveTo(m_edge == Edge::NearTop ? besideBar(bar->rect(), 20) : settingsStripPlace(bar->rect(), rect().height()));
}

} // namespace box
