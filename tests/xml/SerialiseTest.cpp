// Serialising: the text form, round trips, bytes and files.
#include "base/GbkLiteral.h"
#include "tests/xml/TreeDescription.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace xml::test {
namespace {

// toText opens with this declaration whatever the loaded document declared.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

struct SerialiseCase {
    const char* document;
    const char* text; // after the declaration
};

void PrintTo(const SerialiseCase& c, std::ostream* out) { *out << testing::PrintToString(c.document); }

class SerialiseDocument : public testing::TestWithParam<SerialiseCase> { };

// Each case is written and read back, and the reread tree must match the loaded one exactly.
TEST_P(SerialiseDocument, WritesExactTextAndReloadsToSameTree)
{
    const SerialiseCase& c = GetParam();
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes(c.document)));
    EXPECT_EQ(tree.toText(), kDeclaration + c.text);
    XmlTree reloaded;
    ASSERT_TRUE(reloaded.load(bytes(tree.toText())));
    EXPECT_EQ(describe(reloaded), describe(tree));
}

// A CDATA value is written back as CDATA. Whitespace-only text and the input declaration vanish.
// Single quotes loaded as part of an attribute value end up inside double quotes. Empty elements
// become tag pairs, and a value holding a double quote is wrapped in CDATA.
INSTANTIATE_TEST_SUITE_P(Serialise, SerialiseDocument, testing::Values(
    SerialiseCase { "<a k=\"1\">x<b><![CDATA[1<2]]></b></a>", "<a k=\"1\">x<b><![CDATA[1<2]]></b></a>" },
    SerialiseCase { "<?xml version=\"1.0\"?>\n<a>\n  <b/>\n  <c k='q' j = 2 >t</c>\n</a>\n",
        "<a><b></b><c k=\"'q'\" j=\"2\">t</c></a>" },
    SerialiseCase { "<a>&amp; 'q'</a>", "<a>&amp; 'q'</a>" },
    SerialiseCase { "<a>\"q\"</a>", "<a><![CDATA[\"q\"]]></a>" },
    SerialiseCase { "<r><a><x/><y/></a><b/></r>", "<r><a><x></x><y></y></a><b></b></r>" }));

TEST(SerialiseDocument, EmptyDocumentWritesNothing)
{
    XmlDocument document;
    base::Text text = "kept";
    // With no root, serialise appends nothing.
    document.tree().serialise(0, text);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(document.toText(), "");
    EXPECT_TRUE(document.toBytes().empty());
}

TEST(SerialiseDocument, SubtreeAppendsWithoutDeclaration)
{
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes("<r><a k=\"1\">v</a><b/></r>")));
    base::Text text = "prefix:";
    // Appends node 1's subtree without a declaration; an unknown number such as 9 appends nothing.
    tree.serialise(1, text);
    EXPECT_EQ(text, "prefix:<a k=\"1\">v</a>");
    tree.serialise(9, text);
    EXPECT_EQ(text, "prefix:<a k=\"1\">v</a>");
}

TEST(SerialiseDocument, NothingIsEscaped)
{
    XmlDocument document;
    ASSERT_TRUE(document.createRoot("a"));
    ASSERT_TRUE(document.setValueAt("a", "x & 'y'"));
    ASSERT_TRUE(document.addAttributeAt("a", "k", "<&>"));
    // Attribute values and text are written raw, so "<&>" appears as it is.
    EXPECT_EQ(document.toText(), kDeclaration + "<a k=\"<&>\">x & 'y'</a>");
}

TEST(SerialiseDocument, ValuesTheLoaderWouldMisreadRoundTrip)
{
    struct Case {
        const char* value;
        const char* written; // between the start and end tag
    };
    // Values with "<", ">" or a double quote are wrapped in CDATA. Each "]]>" is split by ending a
    // section after "]]" and starting the next with ">", so "]]>" becomes the sections "]]" and
    // ">". A value like "]]", with none of those characters, stays plain.
    const Case cases[] = {
        {"1 < 2", "<![CDATA[1 < 2]]>"},
        {"x > y", "<![CDATA[x > y]]>"},
        {"say \"hi\"", "<![CDATA[say \"hi\"]]>"},
        {"a]]>b]]>", "<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>"},
        {"]]>", "<![CDATA[]]]]><![CDATA[>]]>"},
        {"<]", "<![CDATA[<]]]>"},
        {"]]", "]]"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        ASSERT_TRUE(document.createRoot("r"));
        ASSERT_TRUE(document.addChildAt("r", "v", c.value));
        const base::Text text = document.toText();
        EXPECT_EQ(text, kDeclaration + "<r><v>" + c.written + "</v></r>") << c.value;
        // Both split modes must read every written form back to the original value.
        for (bool quoteAware : {false, true}) {
            XmlDocument reloaded;
            ASSERT_TRUE(reloaded.load(base::toByteSet(text), false, quoteAware)) << c.value;
            base::Text value;
            reloaded.valueAt("r/v", value);
            EXPECT_EQ(value, c.value) << quoteAware;
        }
    }
}

TEST(SerialiseDocument, Utf8DocumentIsWrittenAsGbk)
{
    XmlDocument document;
    // The UTF-8 document is converted on load and written back in GBK under the gb2312
    // declaration.
    ASSERT_TRUE(document.load(bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><名>微博</名>")));
    EXPECT_EQ(document.toText(), kDeclaration + "<名>微博</名>"_gbk);
    // toBytes holds exactly the bytes of toText.
    EXPECT_EQ(document.toBytes(), base::toByteSet(document.toText()));
}

class SerialiseFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The random seed and the fixture's address make the directory name distinct per test;
        // TearDown removes it with everything inside.
        m_directory = std::filesystem::temp_directory_path() / ("xml_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_directory);
    }
    void TearDown() override { std::filesystem::remove_all(m_directory); }

    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file byte for byte.
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    std::filesystem::path m_directory;
};

TEST_F(SerialiseFile, SaveWritesTextBytesAndReplacesOldFile)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<gengxin><file Ver=\"2012.5.1\" Name=\"nimdesk.exe\"/></gengxin>")));
    std::filesystem::path file = m_directory / "gengxin.xml";
    std::ofstream(file) << "an older and much longer content that must go away";
    // A file its owner made private stays private once replaced.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The save must leave only the new text, with no tail of the longer old content, and keep the
    // owner-only permissions.
    ASSERT_TRUE(document.saveToFile(file.string()));
    EXPECT_EQ(read(file), document.toText());
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Only the target remains in the directory, with no other file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_directory), {}), 1);
}

TEST_F(SerialiseFile, SaveIntoMissingDirectoryFails)
{
    XmlDocument document;
    ASSERT_TRUE(document.createRoot("a"));
    // saveToFile does not create missing directories.
    EXPECT_FALSE(document.saveToFile((m_directory / "missing" / "a.xml").string()));
}

TEST_F(SerialiseFile, GbkFileNameIsWrittenAsUtf8)
{
    XmlDocument document;
    ASSERT_TRUE(document.createRoot("a"));
    // The name is passed in GBK and must exist on disk under its UTF-8 form.
    ASSERT_TRUE(document.saveToFile((m_directory.string() + "/") + "清单.xml"_gbk));
    EXPECT_TRUE(std::filesystem::exists(m_directory / "清单.xml"));
}

} // namespace
} // namespace xml::test
