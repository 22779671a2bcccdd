// Fonts as windows carry them: one handle per description, and the drawing font a description
// gives every control and skinned button alike.
#include "platform/ui/Fonts.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FontsTest, OneDescriptionIsOneHandle)
{
    const ui::FontSpec bold { .height = 14, .weight = 700 };
    // Handles are shared per description: the same description twice gives the same handle, and
    // that handle maps back to an equal description. Handle 0 maps to no description.
    EXPECT_EQ(ui::createFont(bold), ui::createFont(bold));
    EXPECT_NE(ui::createFont(bold), ui::createFont(ui::FontSpec {}));
    EXPECT_EQ(ui::getFontSpec(ui::createFont(bold)), bold);
    EXPECT_FALSE(ui::getFontSpec(0));
}

TEST(FontsTest, ADescriptionDrawsAtItsHeightInItsWeight)
{
    struct Case {
        const char* what;
        ui::FontSpec described;
        int pixelSize;
        bool bold;
    };
    // Heights are used as pixel sizes by their magnitude, and 0 falls back to 12. A weight of 600
    // or more draws bold; 599 checks the boundary.
    const Case cases[] = {
        { "a plain height", { .height = 14 }, 14, false },
        { "a negative height means the same", { .height = -16 }, 16, false },
        { "no height is the usual 12", { .height = 0 }, 12, false },
        { "semi-bold draws bold", { .weight = 600 }, 12, true },
        { "just below semi-bold does not", { .weight = 599 }, 12, false },
    };
    for (const auto& c : cases) {
        const gfx::Font font = ui::drawingFontFor(c.described);
        EXPECT_EQ(font.pixelSize, c.pixelSize) << c.what;
        EXPECT_EQ(font.bold, c.bold) << c.what;
    }
    // The italic, underline and strike-out flags are carried through as they are. A description
    // that names no face draws in the face checked below.
    const gfx::Font song = ui::drawingFontFor({ .italic = true, .underline = true, .strikeOut = true });
    EXPECT_EQ(song.face, "宋体") << "the face turns from GBK into UTF-8";
    EXPECT_TRUE(song.italic && song.underline && song.strikeout);
}
