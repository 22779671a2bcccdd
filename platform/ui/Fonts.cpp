#include "platform/ui/Fonts.h"

#include "platform/ui/InternTable.h"

namespace platform::ui {

namespace {

InternTable<FontSpec>& fontTable()
{
    static InternTable<FontSpec> table;
    return table;
}

} // namespace

FontHandle createFont(const FontSpec& spec)
{
    FontSpec normal = spec;
    normal.height = spec.height < 0 ? -spec.height : spec.height;
    return static_cast<FontHandle>(fontTable().intern(normal));
}

std::optional<FontSpec> getFontSpec(FontHandle font)
{
    return fontTable().find(font);
}

FontHandle defaultGuiFont()
{
    static const FontHandle font = createFont(FontSpec {});
    return font;
}

} // namespace platform::ui
