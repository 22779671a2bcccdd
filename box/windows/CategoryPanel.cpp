#include "box/windows/CategoryPanel.h"

#include "box/shell/BoxShell.h"
#include "box/catalogue/Catalogue.h"
#include "box/shell/DockRules.h"
#include "box/windows/ShortcutLauncher.h"

namespace box {

namespace {

// The shortcuts' grid: four 56 x 56 buttons a row, three rows, each above its label row.
constexpr int kShortcutSize = 56;
constexpr int kFirstLeft = 30;
constexpr int kColumnStep = 84;
constexpr int kFirstTop = 52;
constexpr int kRowStep = 96;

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
        addControl({ ControlKind::Button, entry.control, kFirstLeft + (entry.column - 1) * kColumnStep,
            kFirstTop + (entry.row - 1) * kRowStep, kShortcutSize, kShortcutSize });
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
