#pragma once
// The flat element table behind an XmlDocument: loader, node-table editing, paths and serialiser.
//
// Node numbers follow the order in which elements end: children come before their parent and
// the root, which ends last, has the highest number. Number 0 names the root wherever an
// operation takes a node number. Nothing here throws; failures are results.
#include "base/Text.h"
#include "xml/NodeChanges.h"
#include "xml/NodeStore.h"
#include "xml/XmlAttribute.h"
#include "xml/XmlNode.h"

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace xml {

class XmlTree {
public:
    // The whole document as GBK text: a gb2312 declaration and the root element, no line breaks,
    // nothing escaped; values holding "<" go inside CDATA. Empty for an empty document.
    base::Text toText() const;

    // Appends the subtree of `number` to `text` (0: replaces `text` by the declaration and the
    // whole document, or leaves it alone when the document is empty). Invalid numbers append nothing.
    void serialise(int number, base::Text& text) const;

    // Replaces the content by the document in `data`. A declared "utf-8" converts the data to GBK,
    // "gb2312" keeps it; any other (or no) name converts only with `convertOtherEncodings`. With
    // `quoteAwareSplit`, a "<" behind an odd number of double quotes does not open a tag.
    // False, with an empty tree, on a structural error.
    bool load(const base::ByteSet& data, bool convertOtherEncodings = false, bool quoteAwareSplit = false);

    // Empties the tree: no nodes, no CDATA store, no freed numbers, root 0.
    void clear();

    // -1 for an invalid number (<= 0, beyond the table, or freed), 0 for the root, 1 otherwise.
    int checkNode(int number) const;

    // Deep copy of node `number` (0 = root) into `out`; false, with out's attribute and child
    // lists emptied, when the number is invalid.
    bool getNode(int number, XmlNode& out) const;

    // Copy of node `number` (0 = root), built from the compact store; empty when invalid.
    std::optional<XmlNode> node(int number) const;

    // Index of node `number` (0 = root) in nodes(); empty when the number is invalid.
    std::optional<std::size_t> indexOf(int number) const;

    // The compact records, for reading without copies; views into it last until the next edit.
    const NodeStore& nodes() const { return m_nodes; }

    // Detaches node `number` from its parent and frees it with all its descendants. Returns
    // checkNode's result when that is below 1 (the root cannot be removed), else the child count.
    int removeNode(int number);

    // Applies `changes` to node `number` (0 = root); false for an invalid node. A sibling offset
    // that points outside the parent's child list moves nothing.
    bool modifyNode(int number, const NodeChanges& changes);

    // Clears the tree and creates an empty root, node 1; returns 1.
    int addNode();

    // Adds an empty child under `parent` (0 = root), reusing the oldest freed number first.
    // Returns the new node's number, or -1 when the parent is invalid.
    int addNode(int parent);

    // The node number a path names ("user/id/", "@1/@2", "@#3"), or -1.
    int pathToNumber(std::string_view path) const;

    // "@1" for 0 and the root, else "@1/@i/@j..." by child positions; empty for an invalid number.
    base::Text numberToPath(int number) const;

    // Deep copy of the node a path names; false when none. out's attribute and child lists are
    // emptied first in every case.
    bool pathToNode(std::string_view path, XmlNode& out) const;

    // Edits `list` with the attributes written in `text` ("a=1 b=\"2\""): "+" appends them, "-"
    // removes those names, "%" sets their values, "<" replaces the list; ">" writes the list into
    // `text`. `text` is emptied first for every operator; other operators change nothing more.
    static void attributeListEdit(std::vector<XmlAttribute>& list, std::string_view op, base::Text& text);

    // One step of a path walk from `current` (-1 = document level, 0 = root): -1 for no match,
    // 0 for the root, else a node number (unchecked for "@#N").
    int resolveSegment(int current, std::string_view segment) const;

    // The name of node `number` (0 = root); empty when the number is invalid.
    base::Text nodeName(int number) const;

    // Size of the node table, freed entries included.
    int nodeCount() const { return static_cast<int>(m_nodes.size()); }

    // Number of the root element; 0 when the document is empty.
    int root() const { return m_root; }

    // Contents of the CDATA sections of the last load, in document order.
    const std::vector<base::ByteSet>& cdataStore() const { return m_cdataStore; }

    // The marker that stood in for CDATA sections during the last load.
    const base::ByteSet& cdataMarker() const { return m_cdataMarker; }

    bool operator==(const XmlTree&) const = default;

private:
    // Index of the parent of the node at `index`; empty when it has none or it is invalid.
    std::optional<std::size_t> parentIndex(std::size_t index) const;
    int markFreed(int number);

    NodeStore m_nodes; // node n is index n - 1
    std::vector<base::ByteSet> m_cdataStore;
    base::ByteSet m_cdataMarker;
    int m_root = 0;
    std::deque<int> m_freed;     // oldest first
    std::vector<bool> m_isFreed; // parallel to m_nodes, so validity checks stay constant-time
};

} // namespace xml
