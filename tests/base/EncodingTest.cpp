#include "base/Encoding.h"
#include "base/GbkLiteral.h"

#include <gtest/gtest.h>

using namespace base;

namespace {
const std::string kZhongGbk = "\xD6\xD0";        // 中 in GBK
const std::string kZhongUtf8 = "\xE4\xB8\xAD";   // 中 in UTF-8
} // namespace

TEST(Encoding, RoundTripsBetweenAllThree)
{
    EXPECT_EQ(gbkToUtf8(kZhongGbk + "a"), kZhongUtf8 + "a");
    EXPECT_EQ(utf8ToGbk(kZhongUtf8 + "a"), kZhongGbk + "a");
    EXPECT_EQ(gbkToUtf16(kZhongGbk), std::u16string(u"\u4E2D"));
    EXPECT_EQ(utf16ToGbk(u"\u4E2D"), kZhongGbk);
    EXPECT_EQ(utf8ToUtf16("x\xF0\x9F\x98\x80"), std::u16string(u"x\U0001F600"));
    EXPECT_EQ(utf16ToUtf8(u"x\U0001F600"), std::string("x\xF0\x9F\x98\x80"));
    EXPECT_EQ(gbkToUtf8(""), std::string());
}

TEST(Encoding, StrictFormsRefuseInvalidInput)
{
    EXPECT_FALSE(utf8ToGbk("a\xFF" "b"));              // not UTF-8
    EXPECT_FALSE(utf8ToGbk("\xE4\xB8"));                // cut inside a character
    EXPECT_FALSE(utf8ToGbk("\xF0\x9F\x98\x80"));        // no GBK form
    EXPECT_FALSE(gbkToUtf8("\xD6"));                    // lone lead byte
    EXPECT_FALSE(utf16ToUtf8(u"\xD800"));               // lone surrogate
    EXPECT_FALSE(convertCharset("a", "NO-SUCH-CHARSET", "UTF-8"));
}

TEST(Encoding, LossyFormsReplaceEachBadByteAndGoOn)
{
    EXPECT_EQ(utf8ToGbkLossy("a\xFF" "b" + kZhongUtf8), "a?b" + kZhongGbk);
    // Characters GBK lacks: one "?" per UTF-16 unit, not per byte.
    EXPECT_EQ(utf8ToGbkLossy("A\xEA\xB0\x80" "B\xF0\x9F\x98\x80" "C"), "A?B??C");
    EXPECT_EQ(gbkToUtf8Lossy("a\xFF"), "a\xEF\xBF\xBD");
}

TEST(Encoding, LiteralsBecomeGbkOnce)
{
    const Text& first = "中"_gbk;
    EXPECT_EQ(first, kZhongGbk);
    EXPECT_EQ(&first, &"中"_gbk);
}
