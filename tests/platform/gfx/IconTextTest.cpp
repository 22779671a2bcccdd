// One size out of an .ico file, and text that ends in an ellipsis where the box cuts it.
#include "platform/gfx/IconEntries.h"
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace platform::gfx;

namespace {

base::ByteSet programIcon()
{
    std::ifstream in(std::string(NIMDESK_SOURCE_DIR) + "/assets/nimdesk.ico", std::ios::binary);
    return base::ByteSet(std::istreambuf_iterator<char>(in), {});
}

TEST(IconEntriesTest, EachSizeComesFromItsOwnEntry)
{
    const base::ByteSet ico = programIcon();
    ASSERT_FALSE(ico.empty());
    for (int size : { 16, 32, 48 }) {
        const Image icon = IconEntries::decodeSize(ico, size);
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
    }
    // No 24-pixel entry: the nearest one, scaled.
    EXPECT_EQ(IconEntries::decodeSize(ico, 24).width(), 24);
}

TEST(IconEntriesTest, MalformedFilesGiveNoImage)
{
    const base::ByteSet ico = programIcon();
    base::ByteSet pastTheEnd = ico;
    pastTheEnd[6 + 12] = 0xFF; // the first entry's data offset points far beyond the file
    pastTheEnd[6 + 13] = 0xFF;
    const base::ByteSet cases[] = { {}, base::toByteSet("not an icon"), base::ByteSet(ico.begin(), ico.begin() + 10),
        pastTheEnd };
    for (const base::ByteSet& bytes : cases)
        EXPECT_TRUE(IconEntries::decodeSize(bytes, 16).isNull()) << bytes.size();
}

TEST(EllipsisTextTest, ACutLineEndsInsideItsBox)
{
    const Font font { "DejaVu Sans", 12 };
    const std::string text = "A rather long label that cannot fit";
    Surface plain(300, 20), cut(300, 20);
    Painter(plain).drawText(text, RectF(0, 0, 300, 20), font, 0xFF000000);
    Painter(cut).drawTextEndEllipsis(text, RectF(0, 0, 80, 20), font, 0xFF000000);
    auto lastInkedColumn = [](const Surface& s) {
        int last = -1;
        for (int x = 0; x < s.width(); ++x)
            for (int y = 0; y < s.height(); ++y)
                if (s.pixel(x, y) >> 24)
                    last = x;
        return last;
    };
    EXPECT_GT(lastInkedColumn(plain), 150);
    EXPECT_LT(lastInkedColumn(cut), 80);
    EXPECT_GT(lastInkedColumn(cut), 60); // the ellipsis stands at the end of the room, not the text cut short
    // Text that fits is drawn as it is.
    Surface shortPlain(100, 20), shortCut(100, 20);
    Painter(shortPlain).drawText("OK", RectF(0, 0, 100, 20), font, 0xFF000000);
    Painter(shortCut).drawTextEndEllipsis("OK", RectF(0, 0, 100, 20), font, 0xFF000000);
    EXPECT_EQ(shortPlain.encodePng(), shortCut.encodePng());
}

} // namespace
