#pragma once
// The twelve music stations, numbered 1-12, filled once from the catalogue and the site settings.
#include "base/Text.h"
#include "box/catalogue/CatalogueEntry.h"

#include <array>
#include <string>

namespace box {

struct Station {
    int number { 0 };              // 1-12
    base::Text name;               // GBK; also the player window's title
    std::string address;           // empty when the station's site is not configured
    int width { 0 };               // of the player window
    int height { 0 };
    const CatalogueEntry* entry {}; // its button on the music panel and the rest of its entry
};

class StationTable {
public:
    static constexpr int kCount = 12;

    // Reads the stations' addresses from the settings as they are now.
    StationTable();

    // The station numbered `number`; `number` must be 1-12.
    const Station& station(int number) const;

private:
    std::array<Station, kCount> m_stations;
};

} // namespace box
