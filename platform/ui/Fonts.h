#pragma once
// Fonts as windows carry them (WM_SETFONT / WM_GETFONT): a small handle to a described face.
#include "base/Text.h"
#include "platform/gfx/Font.h"

#include <cstdint>
#include <optional>

namespace platform::ui {

// A font handle as passed in WM_SETFONT's wParam; 0 is "no font".
using FontHandle = std::uint32_t;

struct FontSpec {
    base::Text face { "\xCB\xCE\xCC\xE5" }; // the song-style face, GBK
    int height { 12 };                       // pixel height (a negative value means the same)
    int weight { 400 };                      // 400 regular, 700 bold
    bool italic { false };
    bool underline { false };
    bool strikeOut { false };
    bool operator==(const FontSpec&) const = default;
};

// A handle for the description; the same description always gives the same handle, valid for the
// life of the process.
FontHandle createFont(const FontSpec& fontSpec);
// The description behind a handle; nullopt for 0 or an unknown handle.
std::optional<FontSpec> getFontSpec(FontHandle font);
// The font controls use when given none (the song-style face, 12 pixels).
FontHandle defaultGuiFont();

// The font a description draws with: its face, |height| pixels (12 for a height of 0), bold from
// weight 600 on, and its italic, underline and strike-out.
gfx::Font drawingFontFor(const FontSpec& fontSpec);

} // namespace platform::ui
