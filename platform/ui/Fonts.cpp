#include "platform/ui/Fonts.h"

#include <mutex>
#include <vector>

namespace platform::ui {

namespace {

struct FontTable {
    std::mutex mutex;
    std::vector<FontSpec> specs;
};

FontTable& fontTable()
{
    static FontTable table;
    return table;
}

} // namespace

FontHandle createFont(const FontSpec& spec)
{
    FontSpec normal = spec;
    normal.height = spec.height < 0 ? -spec.height : spec.height;
    FontTable& table = fontTable();
    std::lock_guard lock(table.mutex);
    for (std::size_t i = 0; i < table.specs.size(); ++i)
        if (table.specs[i] == normal)
            return static_cast<FontHandle>(i + 1);
    table.specs.push_back(normal);
    return static_cast<FontHandle>(table.specs.size());
}

std::optional<FontSpec> getFontSpec(FontHandle font)
{
    FontTable& table = fontTable();
    std::lock_guard lock(table.mutex);
    if (font == 0 || font > table.specs.size())
        return std::nullopt;
    return table.specs[font - 1];
}

FontHandle defaultGuiFont()
{
    static const FontHandle font = createFont(FontSpec {});
    return font;
}

} // namespace platform::ui
