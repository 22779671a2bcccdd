// Hostile input: big, deep and repetitive documents load (or fail) without crashing or hanging.
#include "tests/xml/TreeDescription.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace xml::test {
namespace {

// Reserves the full length up front so the loop never reallocates.
std::string repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(BadInputSize, FourMegabytesWithoutTagOpen)
{
    XmlDocument document;
    // 4 << 20 is 4 MiB of 'x' with no tag, which fails; 1 << 20 copies of the 4-character
    // whitespace run also make 4 MiB but load, with an empty tree.
    EXPECT_FALSE(document.load(bytes(repeat("x", 4 << 20))));
    EXPECT_TRUE(document.load(bytes(repeat(" \r\n\t", 1 << 20))));
    EXPECT_EQ(document.tree().root(), 0);
    EXPECT_FALSE(document.load(bytes(repeat("中", 1 << 20)), true));
    // Characters GBK lacks, and bytes that start no character, in bulk.
    EXPECT_FALSE(document.load(bytes(std::string("x").append(repeat("가\xFF", 1 << 20))), true));
}

TEST(BadInputCdata, NestedAndManySections)
{
    XmlDocument document;
    // The first "]]>" ends the outer section; the 999 left over make the start tag's last ">"
    // lie beyond them, so the end tag no longer matches.
    std::string nested = "<a>" + repeat("<![CDATA[", 1000) + "x" + repeat("]]>", 1000) + "</a>";
    EXPECT_FALSE(document.load(bytes(nested)));
    // With one closing marker the value is the 999 remaining openers followed by "x".
    ASSERT_TRUE(document.load(bytes("<a>" + repeat("<![CDATA[", 1000) + "x]]></a>")));
    base::Text value;
    ASSERT_TRUE(document.valueAt("a", value));
    EXPECT_EQ(value, repeat("<![CDATA[", 999) + "x");

    // 100000 sections, one cdata store entry each.
    std::string many = "<r>" + repeat("<c><![CDATA[<v>]]></c>", 100000) + "</r>";
    ASSERT_TRUE(document.load(bytes(many)));
    EXPECT_EQ(document.tree().cdataStore().size(), 100000u);
    ASSERT_TRUE(document.valueAt("r/@100000", value));
    EXPECT_EQ(value, "<v>");

    // Openers that are never closed still load.
    EXPECT_TRUE(document.load(bytes("<a>" + repeat("<![CDATA[", 100000) + "</a>")));
}

TEST(BadInputShape, DeepNestingLoadsWalksAndSerialises)
{
    constexpr int kDepth = 200000;
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes(repeat("<a>", kDepth) + "v" + repeat("</a>", kDepth))));
    EXPECT_EQ(document.tree().root(), kDepth);
    base::Text path = document.tree().numberToPath(1);
    // 2 + 3 * (200000 - 1) = 599999 characters.
    EXPECT_EQ(path.size(), 2 + 3 * (kDepth - 1u));
    EXPECT_EQ(document.tree().pathToNumber(path), 1);
    // Each level adds the 7 characters of "<a></a>", plus the "v" and 39 more: 39 + 1400000 + 1 =
    // 1400040; after the removal one level of 7 remains with no "v".
    EXPECT_EQ(document.toText().size(), 39 + 7 * kDepth + 1u);
    XmlDocument copy = document.copy();
    EXPECT_EQ(copy.tree().removeNode(kDepth - 1), 1);
    EXPECT_EQ(copy.toText().size(), 39 + 7u);

    // Nesting that never closes loads but leaves root 0.
    ASSERT_TRUE(document.load(bytes(repeat("<a>", kDepth)))); // nothing closes
    EXPECT_EQ(document.tree().root(), 0);
}

TEST(BadInputShape, LongAttributeListsAndWhitespaceRuns)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<a " + repeat("k=\"v\" ", 200000) + "/>")));
    bool found = false;
    EXPECT_EQ(document.attributeCountAt("a", found), 200000);
    // A 1 MiB run of spaces before '=' and of tabs after it still yields k = "1".
    ASSERT_TRUE(document.load(bytes("<a k" + repeat(" ", 1 << 20) + "=" + repeat("\t", 1 << 20) + "1/>")));
    base::Text value;
    EXPECT_TRUE(document.attributeAt("a", "k", value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(document.load(bytes("<a " + repeat("\"", 1 << 20) + ">")));
    EXPECT_FALSE(document.load(bytes(repeat("\"<", 1 << 19)), false, true));
}

TEST(BadInputShape, DeclarationWithHugeEncodingName)
{
    XmlDocument document;
    // 1 MiB of spaces either side of the encoding name.
    std::string declaration = "<?xml encoding=" + repeat(" ", 1 << 20) + "utf-8" + repeat(" ", 1 << 20) + "?>";
    ASSERT_TRUE(document.load(bytes(declaration + "<a>\xC3\xA9</a>")));
    base::Text value;
    document.valueAt("a", value);
    EXPECT_EQ(value, "\xA8\xA6"); // é in GBK: the name was trimmed and recognised
}

} // namespace
} // namespace xml::test
