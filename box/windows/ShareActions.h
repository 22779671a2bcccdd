#pragma once
// The share buttons of the web windows' captions: the share page of the catalogue entry opened
// last, in MicroblogWindow.
#include "box/share/SharePage.h"

namespace box {

class BoxShell;

// Loads MicroblogWindow when it is not loaded, makes it translucent (kShareWindowOpacity) and
// opens the Sina share page of the shell's share content in it.
void ShareToSina(BoxShell& shell);
// The same with the Tencent share page.
void ShareToTencent(BoxShell& shell);

} // namespace box
