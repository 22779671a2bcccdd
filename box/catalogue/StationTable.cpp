#include "box/catalogue/StationTable.h"

#include "box/catalogue/Catalogue.h"

#include <cassert>

namespace box {

StationTable::StationTable()
{
    const auto entries = catalogueEntries(CataloguePanel::Music);
    assert(entries.size() == kCount);
    for (int n = 1; n <= kCount; ++n) {
        const CatalogueEntry& entry = entries[static_cast<std::size_t>(n - 1)];
        m_stations[static_cast<std::size_t>(n - 1)] = Station {n, entryTitle(entry), entryLink(entry).address, entry.width, entry.height, &entry};
    }
}

const Station& StationTable::station(int number) const
{
    assert(number >= 1 && number <= kCount);
    return m_stations[static_cast<std::size_t>(number - 1)];
}

} // namespace box
