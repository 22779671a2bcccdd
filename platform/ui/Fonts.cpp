/*
 * Interns font descriptions in one process-wide table, so equal descriptions share a handle.
 * createFont makes the height positive before interning, so heights -12 and 12 give the same
 * handle. drawingFontFor turns a description into a gfx font, converting the GBK face to UTF-8.
 */
#include "platform/ui/Fonts.h"

#include "base/Encoding.h"
#include "platform/ui/InternTable.h"

#include <cstdlib>

namespace platform::ui {

namespace {

InternTable<FontSpec>& fontTable()
{
    // A function-local static, built on first use.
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
    // Interned once, on the first call; later calls return the same handle.
    static const FontHandle font = createFont(FontSpec {});
    return font;
}

gfx::Font drawingFontFor(const FontSpec& fontSpec)
{
    gfx::Font font;
    font.face = base::gbkToUtf8Lossy(fontSpec.face);
    // A height of 0 means 12 pixels. abs also covers descriptions that never went through
    // createFont.
    font.pixelSize = fontSpec.height != 0 ? std::abs(fontSpec.height) : 12;
    font.bold = fontSpec.weight >= 600;
    font.italic = fontSpec.italic;
    font.underline = fontSpec.underline;
    font.strikeout = fontSpec.strikeOut;
    return font;
}

} // namespace platform::ui
