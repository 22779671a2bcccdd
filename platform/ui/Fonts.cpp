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

FontHandle createFont(const FontSpec& fontSpec)
{
    FontSpec normal = fontSpec;
    normal.height = fontSpec.height < 0 ? -fontSpec.height : fontSpec.height;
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
