// Loading: tag splitting, tag parsing, numbering, CDATA and the encoding step.
#include "base/GbkLiteral.h"
#include "tests/xml/TreeDescription.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace xml::test {
namespace {

struct LoadCase {
    const char* document;
    bool loads;
    const char* tree; // describe() of the result; failures leave "root=0"
    bool quoteAwareSplit = false;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << testing::PrintToString(c.document); }

class LoadStructure : public testing::TestWithParam<LoadCase> { };

TEST_P(LoadStructure, GivesExactTree)
{
    const LoadCase& c = GetParam();
    XmlTree tree;
    EXPECT_EQ(tree.load(bytes(c.document), false, c.quoteAwareSplit), c.loads) << c.document;
    EXPECT_EQ(describe(tree), c.tree) << c.document;
}

INSTANTIATE_TEST_SUITE_P(Load, LoadStructure, testing::Values(
    // Numbering follows end tags: children first, the root last.
    LoadCase { "<a><b>x</b><c/></a>", true, "1:b='x'^3 2:c^3 3:a{1,2} root=3" },
    LoadCase { "<r><a><b/></a><c/></r>", true, "1:b^2 2:a^4{1} 3:c^4 4:r{2,3} root=4" },
    LoadCase { "<a>\n  <b>x</b>\n</a>", true, "1:b='x'^2 2:a{1} root=2" },
    LoadCase { "<a> x </a>", true, "1:a=' x ' root=1" },
    LoadCase { "<a>\r\n\t</a>", true, "1:a root=1" },
    LoadCase { "<a/><b/>", true, "1:a 2:b root=2" },
    LoadCase { "<a><b>x</b>", true, "1:b='x' root=1" },
    // End tags compare with whitespace, "/" and ">" deleted from the whole piece.
    LoadCase { "<a></ a >\n</ >", false, "root=0" },
    LoadCase { "<a><b></ b\n></a >", true, "1:b^2 2:a{1} root=2" },
    LoadCase { "<a\t></a\t>", false, "root=0" },
    LoadCase { "<a><b/>dropped</a>", true, "1:b^2 2:a{1} root=2" },
    // Names of every word-size class, differing in one inner byte.
    LoadCase { "<abc></aXc>", false, "root=0" },
    LoadCase { "<abcdef></abXdef>", false, "root=0" },
    LoadCase { "<abcdefghi></abcdXfghi>", false, "root=0" },
    LoadCase { "<abcdefghijklmnopqrst></abcdefghijXlmnopqrst>", false, "root=0" },
    LoadCase { "<abcdefghijklmnopqrst></abcdefghijklmnopqrst>", true, "1:abcdefghijklmnopqrst root=1" },
    LoadCase { "", true, "root=0" },
    LoadCase { " \r\n<?xml version=\"1.0\"?>\n<!-- note -->\n", true, "root=0" },
    LoadCase { "<?xml version=\"1.0\"?><!DOCTYPE a><!-- c --><a>v</a>", true, "1:a='v' root=1" },
    LoadCase { "<a>&lt;b&gt;&amp;</a>", true, "1:a='&lt;b&gt;&amp;' root=1" },
    // Attributes: whitespace around "=", quotes removed, single quotes kept, duplicates kept.
    LoadCase { "<a k = \"v w\" j='z'/>", true, "1:a[k=v w|j='z'] root=1" },
    LoadCase { "<a k=1 k=2></a>", true, "1:a[k=1|k=2] root=1" },
    LoadCase { "<a   k=\"1\"   />", true, "1:a[k=1] root=1" },
    LoadCase { "<a k=\"x\"y\"z\"/>", true, "1:a[k=xyz] root=1" },
    LoadCase { "<a k\t =1/>", true, "1:a[k=1] root=1" },
    LoadCase { "<a\n k=1/>", true, "1:a\n[k=1] root=1" },
    LoadCase { "<a\tk=1/>", true, "1:a\tk=1 root=1" },
    LoadCase { "< a k=1/>", true, "1:[k=1] root=1" },
    LoadCase { "<a k=\"1>x</a>", true, "1:a='x'[k=1] root=1" },
    // A "<" inside quotes splits unless the split is quote-aware.
    LoadCase { "<a t=\"x<y\">v</a>", false, "root=0" },
    LoadCase { "<a t=\"x<y\">v</a>", true, "1:a='v'[t=x<y] root=1", true },
    // Structural errors.
    LoadCase { "<a>hello<b>x</b>world</a>", false, "root=0" },
    LoadCase { "<a>x > y</a>", false, "root=0" },
    LoadCase { "text<a/>", false, "root=0" },
    LoadCase { "<a></a>x", false, "root=0" },
    LoadCase { "</a>", false, "root=0" },
    LoadCase { "<a></b>", false, "root=0" },
    LoadCase { "<a></a/>", false, "root=0" },
    LoadCase { "<a", false, "root=0" },
    LoadCase { "<a k/>", false, "root=0" },
    LoadCase { "<a k \t=1/>", false, "root=0" },
    LoadCase { "<a k=1 / j/>", false, "root=0" },
    // A comment is skipped only up to its next "<": the rest becomes a nameless start tag.
    LoadCase { "<a><!-- x < y --></a>", false, "root=0" },
    // CDATA: content taken whole, only the first section of a value counts.
    LoadCase { "<a><![CDATA[1 < 2]]></a>", true, "1:a='1 < 2' root=1" },
    LoadCase { "<a> <![CDATA[one]]> <![CDATA[two]]> </a>", true, "1:a='one' root=1" },
    LoadCase { "<a><![CDATA[x<![CDATA[y]]></a>", true, "1:a='x<![CDATA[y' root=1" },
    LoadCase { "<a><![CDATA[]]></a>", true, "1:a root=1" },
    LoadCase { "<a><![CDATA[  \r\n\t]]></a>", true, "1:a root=1" }, // whitespace only: empty, as plain text
    LoadCase { "<a><![CDATA[x]]]]><![CDATA[>y]]></a>", true, "1:a='x]]>y' root=1" }, // adjacent sections join
    LoadCase { "<a><![CDATA[</a>]]></a>", true, "1:a='</a>' root=1" },
    // Text that looks like a marker stays text.
    LoadCase { "<a k=\"@QQQQQ,1.\"><![CDATA[v]]></a>", true, "1:a='v'[k=@QQQQQ,1.] root=1" },
    // Without "]]>" the rest is plain text; here the section itself is then skipped like a comment.
    LoadCase { "<a><![CDATA[x</a>", true, "1:a root=1" }));

TEST(LoadCdata, MarkerStandsInOutsideValues)
{
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes("<a k=\"<![CDATA[v]]>\"/>")));
    std::string marker(base::asView(tree.cdataMarker()));
    ASSERT_EQ(marker.size(), 6u);
    EXPECT_EQ(marker.front(), '@');
    EXPECT_TRUE(std::all_of(marker.begin() + 1, marker.end(), [](char letter) { return letter >= 'A' && letter <= 'Z'; })) << marker;
    ASSERT_EQ(tree.cdataStore().size(), 1u);
    EXPECT_EQ(tree.node(0)->attributes.at(0).value, marker + ",1.");
}

TEST(LoadCdata, ClearForgetsStoreAndMarker)
{
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes("<a><![CDATA[v]]></a>")));
    tree.clear();
    EXPECT_TRUE(tree.cdataStore().empty());
    EXPECT_TRUE(tree.cdataMarker().empty());
    EXPECT_EQ(describe(tree), "root=0");
}

TEST(LoadFailure, LeavesDocumentEmptyAfterEarlierContent)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<a><b>1</b></a>")));
    EXPECT_FALSE(document.load(bytes("<a><b>1</c></a>")));
    EXPECT_EQ(describe(document.tree()), "root=0");
    base::Text value = "old";
    EXPECT_FALSE(document.valueAt("a/b", value));
    EXPECT_EQ(value, "");
}

struct EncodingCase {
    std::string declaration;
    bool convertOtherEncodings;
    bool converted;
};

void PrintTo(const EncodingCase& c, std::ostream* out) { *out << testing::PrintToString(c.declaration); }

class LoadEncoding : public testing::TestWithParam<EncodingCase> { };

TEST_P(LoadEncoding, ConvertsOnlyWhatItShould)
{
    const EncodingCase& c = GetParam();
    const std::string utf8Value = "中文 ok";
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes(c.declaration + "<a>" + utf8Value + "</a>"), c.convertOtherEncodings));
    base::Text value;
    ASSERT_TRUE(document.valueAt("a", value));
    EXPECT_EQ(value, c.converted ? "中文 ok"_gbk : utf8Value) << c.declaration;
}

INSTANTIATE_TEST_SUITE_P(Load, LoadEncoding, testing::Values(
    EncodingCase { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false, true },
    EncodingCase { "<?xml version=\"1.0\" ENCODING = \" utf-8 \" ?>", false, true },
    EncodingCase { "<?xml version=\"1.0\" encoding=\"gb2312\"?>", false, false },
    EncodingCase { "<?xml version=\"1.0\" encoding=\"GB2312\"?>", true, false },
    EncodingCase { "<?xml version=\"1.0\" encoding='utf-8'?>", false, false },
    EncodingCase { "<?xml version=\"1.0\" encoding='utf-8'?>", true, true },
    EncodingCase { "", false, false },
    EncodingCase { "", true, true },
    // Without "?>" behind the word the name is empty: an "other" encoding.
    EncodingCase { "<!-- encoding=\"utf-8\" -->", false, false }));

TEST(LoadEncoding, FullWidthSpacesAreTrimmed)
{
    XmlDocument document;
    std::string declaration = "<?xml encoding=\xA1\xA1utf-8\xA1\xA1?>";
    ASSERT_TRUE(document.load(bytes(declaration + "<a>\xC3\xA9</a>")));
    base::Text value;
    document.valueAt("a", value);
    EXPECT_EQ(value, "é"_gbk);
}

TEST(LoadEncoding, BadUtf8BecomesQuestionMarks)
{
    XmlDocument document;
    std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // Stray, truncated, four-byte, overlong and surrogate sequences, and characters GBK lacks.
    const std::string bad = "\xFF|\xE4\xB8|\xF0\x9F\x98\x80|\xC0\x80|\xED\xA0\x80|\xE4\xB8\xE4\xB8\xAD|\xBF|가|中";
    ASSERT_TRUE(document.load(bytes(declaration + "<a>" + bad + "</a>")));
    base::Text value;
    document.valueAt("a", value);
    EXPECT_EQ(value, base::utf8ToGbkLossy(bad));
    EXPECT_EQ(value.substr(0, 2), "?|");
    EXPECT_EQ(value.substr(value.size() - 3), "|" + "中"_gbk);
}

TEST(LoadEncoding, CharactersGbkLacksAreOneMarkPerUtf16Unit)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<?xml encoding=\"utf-8\"?><a>A가B😀C</a>")));
    base::Text value;
    document.valueAt("a", value);
    EXPECT_EQ(value, "A?B??C");
}

TEST(LoadEncoding, AgreesWithBaseOnEveryCharacter)
{
    // Every BMP character, each with its strict GBK form, or one "?" where GBK lacks it.
    std::string text;
    base::Text expected;
    for (char32_t codePoint = 0x80; codePoint <= 0xFFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        std::string utf8 = *base::utf16ToUtf8(std::u16string(1, static_cast<char16_t>(codePoint)));
        text += utf8 + "x";
        expected += base::utf8ToGbk(utf8).value_or("?") + "x";
    }
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<?xml encoding=\"utf-8\"?><a>" + text + "</a>")));
    base::Text value;
    document.valueAt("a", value);
    EXPECT_EQ(value, expected);
}

} // namespace
} // namespace xml::test
