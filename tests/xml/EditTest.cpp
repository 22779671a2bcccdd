// Editing: node-table operations, document edits by path, attribute-list editing, copies.
#include "tests/xml/TreeDescription.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace xml::test {
namespace {

// 1:x 2:y 3:a 4:b 5:r
constexpr const char* kTree = "<r><a><x/><y/></a><b/></r>";

// Removing a (3) also frees x and y, as the describe line below shows.
TEST(EditTree, RemoveFreesSubtreeAndAddReusesOldestFirst)
{
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes(kTree)));
    // Answers 2 here, where a has two children, x and y, which are freed with it.
    EXPECT_EQ(tree.removeNode(3), 2);
    EXPECT_EQ(describe(tree), "4:b^5 5:r{4} root=5");
    EXPECT_EQ(tree.checkNode(1), -1);
    EXPECT_EQ(tree.pathToNumber("@#1"), -1);
    // nodeCount is the size of the table, not the number of live nodes: it stays 5 with three
    // slots freed.
    EXPECT_EQ(tree.nodeCount(), 5);
    // Freed in the order a, x, y: reused in that order, then the table grows.
    EXPECT_EQ(tree.addNode(0), 3);
    EXPECT_EQ(tree.addNode(4), 1);
    EXPECT_EQ(tree.addNode(3), 2);
    EXPECT_EQ(tree.addNode(0), 6);
    // Tracing the four calls: 3 goes under the root, since 0 stands for it; 1 goes under b and 2
    // under the new 3; only then is slot 6 added. New nodes have empty names, and r keeps b first,
    // then 3 and 6 in the order they were added.
    EXPECT_EQ(describe(tree), "1:^4 2:^3 3:^5{2} 4:b^5{1} 5:r{4,3,6} 6:^5 root=5");
}

TEST(EditTree, NumbersThatCannotBeRemoved)
{
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes(kTree)));
    // The root and a childless leaf such as x both answer 0. Only numbers outside 1..nodeCount, 0
    // included, or an already freed slot answer -1.
    EXPECT_EQ(tree.removeNode(5), 0); // the root
    EXPECT_EQ(tree.removeNode(0), -1);
    EXPECT_EQ(tree.removeNode(6), -1);
    EXPECT_EQ(tree.removeNode(-3), -1);
    ASSERT_EQ(tree.removeNode(1), 0);
    EXPECT_EQ(tree.removeNode(1), -1); // already freed
    // checkNode answers 0 for the root and 1 for y, a live node that is not the root.
    EXPECT_EQ(tree.checkNode(5), 0);
    EXPECT_EQ(tree.checkNode(2), 1);
}

TEST(EditTree, AddNodeWithoutParentStartsAfresh)
{
    XmlTree tree;
    EXPECT_EQ(tree.addNode(0), -1); // no root yet
    ASSERT_TRUE(tree.load(bytes(kTree)));
    // With no parent argument the loaded table is dropped and a single nameless root takes number
    // 1.
    EXPECT_EQ(tree.addNode(), 1);
    EXPECT_EQ(describe(tree), "1: root=1");
    // Now that a root exists, 0 names it, so the new node 2 becomes its child.
    EXPECT_EQ(tree.addNode(0), 2);
    EXPECT_EQ(describe(tree), "1:{2} 2:^1 root=1");
}

TEST(EditTree, ModifyNodeSetsFieldsAndSwapsSiblings)
{
    XmlTree tree;
    ASSERT_TRUE(tree.load(bytes("<r><a/><b/><c/></r>"))); // 1:a 2:b 3:c 4:r
    NodeChanges changes;
    changes.name = "A";
    changes.value = "v";
    changes.attributes = std::vector<XmlAttribute> { { "k", "1" } };
    changes.siblingOffset = 2;
    EXPECT_TRUE(tree.modifyNode(1, changes));
    // The name, value and attribute list are replaced. Offset 2 swaps node 1, at position 0 among
    // r's children, with c at position 2.
    EXPECT_EQ(describe(tree), "1:A='v'[k=1]^4 2:b^4 3:c^4 4:r{3,2,1} root=4");
    struct Move {
        int node;
        int offset;
        const char* children;
    };
    // Each move swaps the node with the sibling that many places away, or does nothing when that
    // place is outside the list. Node 1 sits last, so +1 is out; node 3 sits first, so -1 is out;
    // node 2 at position 1 swaps with 3 at position 0, giving {2,3,1}; the root has no siblings.
    for (Move move : { Move { 1, 1, "{3,2,1}" }, Move { 3, -1, "{3,2,1}" }, Move { 2, -1, "{2,3,1}" }, Move { 4, 1, "{2,3,1}" } }) {
        NodeChanges offset;
        offset.siblingOffset = move.offset;
        EXPECT_TRUE(tree.modifyNode(move.node, offset));
        EXPECT_NE(describe(tree).find(std::string("4:r") + move.children), std::string::npos) << describe(tree);
    }
    // An unknown number fails, while 0 addresses the root, so r is renamed A. nodeName answers ""
    // for a number it cannot find.
    EXPECT_FALSE(tree.modifyNode(9, changes));
    EXPECT_TRUE(tree.modifyNode(0, changes)); // 0 is the root
    EXPECT_EQ(tree.nodeName(4), "A");
    EXPECT_EQ(tree.nodeName(9), "");
}

TEST(EditDocument, CreateRootRefusesBadNames)
{
    XmlDocument document;
    // Empty names and names starting with "@", "<" or whitespace are refused and leave the
    // document with no text at all.
    for (const char* name : { "", "@a", "<a", " a", "\ta", "\na" }) {
        EXPECT_FALSE(document.createRoot(name)) << testing::PrintToString(name);
        EXPECT_EQ(document.toText(), "");
    }
    ASSERT_TRUE(document.createRoot("config"));
    // The declaration names gb2312, and an empty element is written as a start and end tag pair.
    EXPECT_EQ(document.toText(), "<?xml version=\"1.0\" encoding=\"gb2312\"?><config></config>");
}

TEST(EditDocument, ByPath)
{
    XmlDocument document;
    ASSERT_TRUE(document.load(bytes("<r><e k=\"1\" k=\"2\">v</e></r>"))); // 1:e 2:r
    EXPECT_TRUE(document.addChildAt("r/e", "c", "1"));
    EXPECT_FALSE(document.addChildAt("r/none", "d", "2")); // added under the root
    EXPECT_TRUE(document.addAttributeAt("r", "k", "x"));
    EXPECT_FALSE(document.addAttributeAt("none", "k", "x"));
    // Both calls act only on the first attribute named k, so the duplicate k=2 survives.
    EXPECT_TRUE(document.setAttributeAt("r/e", "k", "9"));
    EXPECT_TRUE(document.renameAttributeAt("r/e", "k", "n"));
    EXPECT_FALSE(document.setAttributeAt("r/e", "missing", "1"));
    EXPECT_FALSE(document.renameAttributeAt("r/none", "k", "n"));
    // "r/d" resolves because d was added under the root even though that call answered false.
    EXPECT_TRUE(document.renameAt("r/d", "dd"));
    EXPECT_TRUE(document.setValueAt("r/e/c", "2"));
    EXPECT_FALSE(document.setValueAt("r/z", "2"));
    EXPECT_EQ(describe(document.tree()), "1:e='v'[n=9|k=2]^2{3} 2:r[k=x]{1,4} 3:c='2'^1 4:dd='2'^2 root=2");
    // After the rename only the former duplicate is named k, so this removes it and the next call
    // finds none.
    EXPECT_TRUE(document.removeAttributeAt("r/e", "k"));
    EXPECT_FALSE(document.removeAttributeAt("r/e", "k"));
    // Removes e together with its child c.
    EXPECT_TRUE(document.removeAt("r/e"));
    EXPECT_FALSE(document.removeAt("r/e"));
    EXPECT_FALSE(document.removeAt("r")); // the root stays
    EXPECT_EQ(describe(document.tree()), "2:r[k=x]{4} 4:dd='2'^2 root=2");
}

TEST(EditDocument, CopiesAreIndependent)
{
    XmlDocument original;
    ASSERT_TRUE(original.load(bytes(kTree)));
    XmlDocument copy = original.copy();
    ASSERT_TRUE(copy.setValueAt("r/b", "changed"));
    EXPECT_NE(copy, original);
    XmlDocument assigned;
    assigned.assign(original);
    EXPECT_EQ(assigned, original);
    // Clearing the original leaves the assigned document whole, so the two do not share a table.
    original.clear();
    EXPECT_EQ(describe(assigned.tree()), "1:x^3 2:y^3 3:a^5{1,2} 4:b^5 5:r{3,4} root=5");
}

// Equality compares content: a copy edited away and back stays equal to its original, although
// its texts are now kept elsewhere.
TEST(EditDocument, EqualityComparesContentNotStorage)
{
    XmlDocument untouched;
    ASSERT_TRUE(untouched.load(bytes("<r><a k=\"1\">v</a><b/></r>")));
    XmlDocument edited = untouched.copy();
    ASSERT_TRUE(edited.setValueAt("r/a", "w"));
    ASSERT_TRUE(edited.setAttributeAt("r/a", "k", "2"));
    EXPECT_NE(edited, untouched);
    ASSERT_TRUE(edited.setValueAt("r/a", "v"));
    ASSERT_TRUE(edited.setAttributeAt("r/a", "k", "1"));
    EXPECT_EQ(edited, untouched);
}

TEST(EditTree, LargeCopyGrowsApartFromItsOriginal)
{
    // Enough nodes that the table is stored in several blocks, the copied last one part full.
    constexpr int kChildren = 2500;
    std::string text = "<r>";
    for (int i = 0; i < kChildren; ++i)
        text += "<c/>";
    XmlTree original;
    ASSERT_TRUE(original.load(bytes(text + "</r>")));
    XmlTree copy = original;
    EXPECT_EQ(copy, original);
    for (int added = 1; added <= 3; ++added)
        EXPECT_EQ(copy.addNode(0), kChildren + 1 + added);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.nodeCount(), kChildren + 1);
    EXPECT_EQ(original.node(0)->children.size(), static_cast<std::size_t>(kChildren));
    EXPECT_EQ(copy.node(0)->children.size(), kChildren + 3u);
    // Loaded children take 1..2500 in document order, and the root follows as 2501.
    EXPECT_EQ(copy.node(1)->parent, kChildren + 1);
    // The third added node is the root's 2503rd child.
    EXPECT_EQ(copy.numberToPath(kChildren + 4), "@1/@2503");
    EXPECT_EQ(copy.pathToNumber("@1/@2500"), kChildren);
}

// One call of attributeListEdit: op is its operator and text its input; listAfter and textAfter
// are the expected list and text afterwards.
struct ListEditCase {
    const char* op;
    const char* text;
    const char* listAfter; // name=value pairs joined by "|"
    const char* textAfter;
};

void PrintTo(const ListEditCase& c, std::ostream* out) { *out << c.op << ' ' << testing::PrintToString(c.text); }

class EditAttributeList : public testing::TestWithParam<ListEditCase> { };

TEST_P(EditAttributeList, AppliesOperator)
{
    const ListEditCase& c = GetParam();
    // The list holds the name a twice, so the cases show what each operator does with repeats.
    std::vector<XmlAttribute> list { { "a", "1" }, { "b", "2" }, { "a", "3" } };
    base::Text text = c.text;
    XmlTree::attributeListEdit(list, c.op, text);
    std::string joined;
    for (const XmlAttribute& attribute : list)
        joined += (joined.empty() ? "" : "|") + attribute.name + "=" + attribute.value;
    EXPECT_EQ(joined, c.listAfter);
    // Every case except ">" expects the call to empty text.
    EXPECT_EQ(text, c.textAfter);
}

// "+" appends each name=value piece it parses and skips pieces without "="; "-" removes every
// attribute with the name before "=", but a name without "=" removes nothing; "%" sets every
// matching attribute and ignores absent names; "<" replaces the whole list; ">" writes the list
// into text as name="value" pieces; an unknown operator changes nothing.
INSTANTIATE_TEST_SUITE_P(Edit, EditAttributeList, testing::Values(
    ListEditCase { "+", "c = 4 d=\"x y\" e=5", "a=1|b=2|a=3|c=4|d=\"x y\"|e=5", "" },
    ListEditCase { "+", "d=\"x y\"", "a=1|b=2|a=3|d=\"xy\"", "" }, // the last piece loses its spaces
    ListEditCase { "+", "c=4 junk e=5\r\n", "a=1|b=2|a=3|c=4|e=5", "" },
    ListEditCase { "-", "a=", "b=2", "" },
    ListEditCase { "-", "a", "a=1|b=2|a=3", "" },
    ListEditCase { "%", "a=9 z=0", "a=9|b=2|a=9", "" },
    ListEditCase { "<", "x=1", "x=1", "" },
    ListEditCase { "<", "", "", "" },
    ListEditCase { ">", "ignored", "a=1|b=2|a=3", " a=\"1\" b=\"2\" a=\"3\"" },
    ListEditCase { "?", "c=4", "a=1|b=2|a=3", "" }));

} // namespace
} // namespace xml::test
