#pragma once
// A category panel beside the bar (music, video, shopping, life, games): placed once, when loaded,
// at its own depth below the bar's top, with a button for each of its catalogue's shortcuts.
#include "box/catalogue/CatalogueEntry.h"
#include "box/windows/BoxWindow.h"

namespace box {

class CategoryPanel final : public BoxWindow {
public:
    // `belowBarTop`: how far below the bar's top the panel hangs; `panel`: whose shortcuts it shows.
    CategoryPanel(BoxShell& shell, const WindowTemplate& layout, int belowBarTop, CataloguePanel panel);

private:
    void created() override;
    void clicked(std::string_view control) override;

    int m_belowBarTop;
    CataloguePanel m_panel;
};

} // namespace box
