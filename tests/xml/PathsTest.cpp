// Paths: segment forms, the walk, positional paths and the lookups built on them.
#include "base/GbkLiteral.h"
#include "tests/xml/TreeDescription.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace xml::test {
namespace {

constexpr const char* kCounts = "<count><status>3</status><status>4</status></count>";

// A path and the node number pathToNumber must give for it.
struct PathCase {
    const char* path;
    int number; // -1: names nothing
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << testing::PrintToString(c.path); }

class PathsResolve : public testing::TestWithParam<PathCase> { };

// valueAt must agree with pathToNumber, and on a miss it clears value rather than leaving "old".
TEST_P(PathsResolve, NamesExpectedNode)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes(kCounts))); // 1:status='3' 2:status='4' 3:count
    const PathCase& c = GetParam();
    EXPECT_EQ(document.tree().pathToNumber(c.path), c.number);
    base::Text value = "old";
    EXPECT_EQ(document.valueAt(c.path, value), c.number != -1);
    // Indexed by node number: nodes 1 and 2 hold "3" and "4", and the root 3 has no value.
    const char* expected[] = { "", "3", "4", "" };
    EXPECT_EQ(value, c.number == -1 ? "" : expected[c.number]);
}

// A name segment takes the first child with that name, so count/status gives 1, not 2. @n counts
// children from 1, and "@1" alone names the root. @#n is an absolute table number with 0 for the
// root. Names are case sensitive, and empty segments fail unless they come last.
INSTANTIATE_TEST_SUITE_P(Paths, PathsResolve, testing::Values(
    PathCase { "count/status/", 1 },
    PathCase { "count/status", 1 },
    PathCase { "count/@2", 2 },
    PathCase { "@1/@2", 2 },
    PathCase { "@1", 3 },
    PathCase { "@#0", 3 },
    PathCase { "@#0/@1", 1 },
    PathCase { "@#1", 1 },
    PathCase { "@#3", 3 },
    PathCase { "count/@#2", 2 },   // absolute wherever the walk stands
    PathCase { "@1/@2junk", 2 },   // the number is what the segment begins with
    PathCase { "status", -1 },     // the first segment must name the root
    PathCase { "count/@3", -1 },
    PathCase { "count/@0", -1 },
    PathCase { "@2", -1 },
    PathCase { "@", -1 },
    PathCase { "count/@", -1 },
    PathCase { "@#4", -1 },        // beyond the table
    PathCase { "@#99999999999", -1 },
    PathCase { "@#00", -1 },       // reads as 0 but is not exactly "@#0"
    PathCase { "@#x", -1 },
    PathCase { "@#1/@1", -1 },
    PathCase { "/count", -1 },
    PathCase { "count//status", -1 },
    PathCase { "Count/status", -1 },
    PathCase { "", -1 }));

TEST(PathsResolve, EmptyDocumentNamesNothing)
{
    XmlDocument document;
    for (const char* path : { "@1", "@#0", "x", "@#1" })
        EXPECT_EQ(document.tree().pathToNumber(path), -1) << path;
}

TEST(PathsResolve, GbkNamesSplitOnlyAtRealSlashes)
{
    XmlDocument document;
    // The utf-8 declaration makes load convert the text, so names must then be given in GBK.
    ASSERT_TRUE(document.load(bytes("<?xml encoding=\"utf-8\"?><用户><名>小明</名></用户>")));
    base::Text value;
    EXPECT_TRUE(document.valueAt("用户/名/"_gbk, value));
    EXPECT_EQ(value, "小明"_gbk);
    // A lead byte takes the byte after it, even a "/", so this is one segment.
    XmlDocument odd;
    ASSERT_TRUE(odd.createRoot("\x81/"));
    EXPECT_EQ(odd.tree().pathToNumber("\x81/"), 1);
}

TEST(PathsNumberToPath, WalksChildPositionsAndBack)
{
    XmlTree tree;
    // 1:a 2:b 3:x 4:y 5:c 6:r
    ASSERT_TRUE(tree.load(bytes("<r><a/><b/><c><x/><y/></c></r>")));
    // Indexed by number: 0 gives the root's path, the same "@1" as node 6.
    const char* expected[] = { "@1", "@1/@1", "@1/@2", "@1/@3/@1", "@1/@3/@2", "@1/@3", "@1" };
    for (int number = 0; number <= 6; ++number) {
        EXPECT_EQ(tree.numberToPath(number), expected[number]) << number;
        // The round trip returns every number except 0, which comes back as the root, 6.
        EXPECT_EQ(tree.pathToNumber(tree.numberToPath(number)), number == 0 ? 6 : number) << number;
    }
    // Numbers outside the table give an empty path.
    EXPECT_EQ(tree.numberToPath(7), "");
    EXPECT_EQ(tree.numberToPath(-1), "");
}

TEST(PathsNumberToPath, NodeWithoutClosedParentGivesRootPath)
{
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes("<a/><b/>"))); // a's parent is 0, root is b
    // a sits at top level with parent 0, so its path stops at "@1", which resolves to the root b,
    // not to a.
    EXPECT_EQ(tree.numberToPath(1), "@1");
}

TEST(PathsLookups, AttributesAndNodeCopies)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<r><e k=\"1\" k=\"2\" j=3>v</e></r>")));
    base::Text value = "kept";
    EXPECT_TRUE(document.attributeAt("r/e", "k", value));
    // With duplicates, the first k is read.
    EXPECT_EQ(value, "1");
    value = "kept";
    EXPECT_FALSE(document.attributeAt("r/e", "missing", value));
    EXPECT_FALSE(document.attributeAt("r/none", "k", value));
    // Misses leave value untouched, unlike valueAt, which clears it.
    EXPECT_EQ(value, "kept");

    XmlNode node;
    node.attributes.push_back({ "stale", "x" });
    node.children.push_back(42);
    ASSERT_TRUE(document.tree().pathToNode("r/@1", node));
    // pathToNode overwrites the whole node, dropping the stale attribute and child.
    EXPECT_EQ(node, *document.tree().node(1));
    node.children.push_back(42);
    EXPECT_FALSE(document.tree().pathToNode("r/@2", node));
    // On a miss the node's lists are emptied.
    EXPECT_TRUE(node.attributes.empty());
    EXPECT_TRUE(node.children.empty());
}

TEST(PathsLookups, CountsAndNames)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<r a=1 b=2><x/><y/><x/></r>")));
    int count = -1;
    EXPECT_TRUE(document.childCountAt("r", count));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(document.childCountAt("q", count));
    // A miss sets count to 0 rather than leaving -1.
    EXPECT_EQ(count, 0);
    std::vector<base::Text> names;
    EXPECT_TRUE(document.childNamesAt("@1", names));
    // Names come in child order, with duplicates kept.
    EXPECT_EQ(names, (std::vector<base::Text> { "x", "y", "x" }));
    EXPECT_TRUE(document.attributeNamesAt("r", names));
    EXPECT_EQ(names, (std::vector<base::Text> { "a", "b" }));
    EXPECT_FALSE(document.attributeNamesAt("r/z", names));
    EXPECT_TRUE(names.empty());
    bool found = false;
    EXPECT_EQ(document.attributeCountAt("r", found), 2);
    EXPECT_TRUE(found);
    // A leaf is found with 0 children; a miss also answers 0, and only found tells the two apart.
    EXPECT_EQ(document.childCountAtOut("r/y", found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(document.childCountAtOut("r/z", found), 0);
    EXPECT_FALSE(found);
    base::Text name;
    EXPECT_TRUE(document.rootName(name));
    EXPECT_EQ(name, "r");
    document.clear();
    // After clear there is no root, so both forms report not found.
    EXPECT_FALSE(document.rootName(name));
    EXPECT_EQ(document.rootNameText(found), "");
    EXPECT_FALSE(found);
}

} // namespace
} // namespace xml::test
