/*
 * A category panel adds one button for each catalogue entry of its panel on a fixed grid and gives
 * each button its shortcut's pictures. It then places itself beside the bar at its own depth below
 * the bar's top. A click on a button opens that entry's shortcut.
 */
#include "box/windows/CategoryPanel.h"

#include "box/shell/BoxShell.h"
#include "box/catalogue/Catalogue.h"
#include "box/shell/DockRules.h"
#include "box/windows/ShortcutLauncher.h"

namespace box {

namespace {

// The shortcuts' grid: four 56 x 56 buttons a row, three rows, each above its label row; the life
// panel's bottom row sits three pixels lower.
constexpr int kShortcutSize = 56;
constexpr int kColumnLeft[] = { 35, 112, 194, 277 };
constexpr int kRowTop[] = { 52, 135, 221 };
constexpr int kLifeBottomRowTop = 224;

int rowTop(CataloguePanel panel, int row)
{
    // Rows and columns are 1-based. Row 2 gives kRowTop[1] = 135, and row 3 of the life panel
    // gives 224 instead of 221.
    return panel == CataloguePanel::Life && row == 3 ? kLifeBottomRowTop : kRowTop[row - 1];
}

} // namespace

CategoryPanel::CategoryPanel(BoxShell& shell, const WindowTemplate& layout, int belowBarTop, CataloguePanel panel)
    : BoxWindow(shell, layout)
    , m_belowBarTop(belowBarTop)
    , m_panel(panel)
{
}

void CategoryPanel::created()
{
    for (const CatalogueEntry& entry : catalogueEntries(m_panel)) {
        // Column 3, for example, gives a left of kColumnLeft[2] = 194.
        addControl({ ControlKind::Button, entry.control, kColumnLeft[entry.column - 1], rowTop(m_panel, entry.row),
            kShortcutSize, kShortcutSize });
        // addControl already redraws once; this call redraws again with the entry's own pictures.
        setButtonPictures(entry.control, shortcutPicture(entry, "normal"), shortcutPicture(entry, "over"));
    }
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(besideBar(bar->rect(), m_belowBarTop));
}

void CategoryPanel::clicked(std::string_view control)
{
    if (const CatalogueEntry* entry = findEntry(m_panel, control))
        openShortcut(shell(), *entry);
}

} // namespace box
