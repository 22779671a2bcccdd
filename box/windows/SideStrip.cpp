/*
 * Moves the strip next to the main bar, with offset 20, when it is created.
 */
#include "box/windows/SideStrip.h"

#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"

namespace box {

void SideStrip::created()
{
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(besideBar(bar->rect(), 20));
}

} // namespace box
