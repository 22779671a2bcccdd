/*
 * Loads a document into the compact node store and edits it in place. load converts the encoding,
 * replaces CDATA sections by a marker, then lets DocumentParser fill the store and the root
 * number. Node n lives at index n - 1; removal never shrinks the table but flags entries in
 * m_isFreed and queues their numbers in m_freed, which addNode(int) hands out again oldest first.
 * indexOf is the gate nearly every accessor passes: it maps 0 to the root and rejects freed or
 * out-of-range numbers, so a freed record stays in the table but no longer names a node.
 */
#include "xml/XmlTree.h"

#include "xml/CdataStep.h"
#include "xml/DocumentParser.h"
#include "xml/EncodingStep.h"

#include <algorithm>
#include <utility>

namespace xml {

bool XmlTree::load(const base::ByteSet& data, bool convertOtherEncodings, bool quoteAwareSplit)
{
    // Cleared first so nothing of the previous document survives, whether this load succeeds or
    // fails.
    clear();
    // One pass yields the converted text and a census (whether "@" and "!" occur, how many "<"
    // there are) that the steps below rely on.
    auto [text, census] = convertEncoding(base::asView(data), convertOtherEncodings);
    // The census answers what would otherwise take a pass each: no "@" means any marker is
    // absent from the text, no "!" means no CDATA section.
    base::Text marker = makeMarker(census.hasAt ? std::string_view(text) : std::string_view());
    // Only with a "!" in the text can a CDATA section exist; without one m_cdataStore stays empty.
    if (census.hasBang)
        extractCdata(text, marker, m_cdataStore);
    // Every element starts with a "<": one allocation holds all records.
    m_nodes.reserveNodes(census.opens);
    m_cdataMarker = base::toByteSet(marker);
    // The store takes the text before parsing, and the parser reads it back through source(), so
    // it works on the store's own copy.
    m_nodes.adoptSource(std::move(text));
    DocumentParser parser(marker, m_cdataStore, quoteAwareSplit);
    if (!parser.parse(m_nodes.source(), m_nodes, m_root)) {
        // A parse failure must leave an empty tree, not a half-filled store.
        clear();
        return false;
    }
    // One flag per parsed record, none freed; checkNode indexes this vector, so its size must
    // track m_nodes.
    m_isFreed.assign(m_nodes.size(), false);
    return true;
}

void XmlTree::clear()
{
    m_nodes.clear();
    m_cdataStore.clear();
    m_cdataMarker.clear();
    m_root = 0;
    m_freed.clear();
    m_isFreed.clear();
}

int XmlTree::checkNode(int number) const
{
    // The range test comes first, so number - 1 is a valid index into m_isFreed when it is read.
    if (number <= 0 || number > nodeCount() || m_isFreed[static_cast<std::size_t>(number) - 1])
        return -1;
    return number == m_root ? 0 : 1;
}

std::optional<std::size_t> XmlTree::indexOf(int number) const
{
    // Mapping 0 before the check means an empty tree, whose m_root is 0, yields no index.
    if (number == 0)
        number = m_root;
    if (checkNode(number) < 0)
        return std::nullopt;
    return static_cast<std::size_t>(number) - 1;
}

// A parent of 0 means none (the root, or a parent that never closed), not the root.
std::optional<std::size_t> XmlTree::parentIndex(std::size_t index) const
{
    int parent = m_nodes.parent(index);
    // A stored parent of 0 means none, so 0 must not reach indexOf, which would read it as the
    // root.
    return parent == 0 ? std::nullopt : indexOf(parent);
}

std::optional<XmlNode> XmlTree::node(int number) const
{
    std::optional<std::size_t> index = indexOf(number);
    if (!index)
        return std::nullopt;
    return m_nodes.build(*index);
}

bool XmlTree::getNode(int number, XmlNode& out) const
{
    std::optional<XmlNode> found = node(number);
    // Only the two lists are emptied; name, value, parent and number keep whatever out held
    // before.
    if (!found) {
        out.attributes.clear();
        out.children.clear();
        return false;
    }
    out = std::move(*found);
    return true;
}

int XmlTree::removeNode(int number)
{
    int check = checkNode(number);
    // Both an invalid number (-1) and the root (0) stop here, and that check result is what the
    // caller gets.
    if (check < 1)
        return check;
    // A node whose parent is 0 has no parent index, so it is freed without being detached from any
    // list.
    if (std::optional<std::size_t> parent = parentIndex(static_cast<std::size_t>(number) - 1))
        m_nodes.removeChild(*parent, number);
    return markFreed(number);
}

// Frees the node before its children, children in list order, without recursing: a deep
// document must not exhaust the stack.
int XmlTree::markFreed(int number)
{
    // Counted before the walk, and only direct children: a node with two children of three
    // children each returns 2.
    int childCount = static_cast<int>(m_nodes.children(static_cast<std::size_t>(number) - 1).size());
    std::vector<int> pending { number };
    while (!pending.empty()) {
        int current = pending.back();
        pending.pop_back();
        // Numbers already freed are skipped, so no number enters m_freed twice even when it is
        // listed again.
        if (checkNode(current) < 0)
            continue;
        m_freed.push_back(current);
        m_isFreed[static_cast<std::size_t>(current) - 1] = true;
        std::span<const int> children = m_nodes.children(static_cast<std::size_t>(current) - 1);
        // Pushed in reverse so the first child pops next: for children [4, 5], 4 is freed before
        // 5, giving pre-order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return childCount;
}

bool XmlTree::modifyNode(int number, const NodeChanges& changes)
{
    std::optional<std::size_t> target = indexOf(number);
    if (!target)
        return false;
    if (changes.name)
        m_nodes.setName(*target, *changes.name);
    if (changes.value)
        m_nodes.setValue(*target, *changes.value);
    if (changes.attributes)
        m_nodes.setAttributes(*target, *changes.attributes);
    std::optional<std::size_t> parent = parentIndex(*target);
    // The root and nodes with a parent of 0 have no sibling list; the field edits above still
    // count as success.
    if (changes.siblingOffset == 0 || !parent)
        return true;
    std::span<const int> siblings = m_nodes.children(*parent);
    // Child lists hold node numbers, so the target is looked up as its index plus one.
    auto position = std::find(siblings.begin(), siblings.end(), static_cast<int>(*target) + 1);
    if (position == siblings.end())
        return true;
    long long from = position - siblings.begin();
    // This swaps rather than shifts: the second of three siblings with offset -1 gives to = 0 and
    // trades places with the first; offset 2 gives to = 3, outside the list, so nothing moves.
    long long to = from + changes.siblingOffset;
    if (to >= 0 && to < static_cast<long long>(siblings.size()))
        m_nodes.swapChildren(*parent, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    return true;
}

int XmlTree::addNode()
{
    // The whole document, CDATA store and freed numbers included, is discarded before the new root
    // is made.
    clear();
    m_nodes.appendNode();
    m_isFreed.push_back(false);
    m_root = 1;
    return 1;
}

int XmlTree::addNode(int parent)
{
    std::optional<std::size_t> parentIndex = indexOf(parent);
    if (!parentIndex)
        return -1;
    int number = 0;
    if (!m_freed.empty()) {
        // The deque front is the oldest freed number; reset wipes the record it still holds.
        number = m_freed.front();
        m_freed.pop_front();
        m_isFreed[static_cast<std::size_t>(number) - 1] = false;
        m_nodes.reset(static_cast<std::size_t>(number) - 1);
    } else {
        m_nodes.appendNode();
        m_isFreed.push_back(false);
        number = nodeCount();
    }
    // The parent is stored as index + 1, so a caller passing 0 records the real root number, not
    // 0.
    m_nodes.setParent(static_cast<std::size_t>(number) - 1, static_cast<int>(*parentIndex) + 1);
    m_nodes.addChild(*parentIndex, number);
    return number;
}

base::Text XmlTree::nodeName(int number) const
{
    std::optional<std::size_t> index = indexOf(number);
    return index ? base::Text(m_nodes.name(*index)) : base::Text {};
}

} // namespace xml
