#include "xml/XmlTree.h"

#include "xml/CdataStep.h"
#include "xml/DocumentParser.h"
#include "xml/EncodingStep.h"

#include <algorithm>
#include <utility>

namespace xml {

bool XmlTree::load(const base::ByteSet& data, bool convertOtherEncodings, bool quoteAwareSplit)
{
    clear();
    base::Text text = convertEncoding(base::asView(data), convertOtherEncodings);
    base::Text marker = makeMarker(text);
    extractCdata(text, marker, m_cdataStore);
    m_cdataMarker = base::toByteSet(marker);
    DocumentParser parser(marker, m_cdataStore, quoteAwareSplit);
    if (!parser.parse(text, m_nodes, m_root)) {
        clear();
        return false;
    }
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
    if (number <= 0 || number > nodeCount() || m_isFreed[static_cast<std::size_t>(number) - 1])
        return -1;
    return number == m_root ? 0 : 1;
}

const XmlNode* XmlTree::node(int number) const
{
    if (number == 0)
        number = m_root;
    if (checkNode(number) < 0)
        return nullptr;
    return &m_nodes[static_cast<std::size_t>(number) - 1];
}

XmlNode* XmlTree::mutableNode(int number)
{
    return const_cast<XmlNode*>(std::as_const(*this).node(number));
}

bool XmlTree::getNode(int number, XmlNode& out) const
{
    const XmlNode* found = node(number);
    if (!found) {
        out.attributes.clear();
        out.children.clear();
        return false;
    }
    out = *found;
    return true;
}

int XmlTree::removeNode(int number)
{
    int check = checkNode(number);
    if (check < 1)
        return check;
    // A parent of 0 means none (the root, or a parent that never closed): no list to update.
    int parentNumber = m_nodes[static_cast<std::size_t>(number) - 1].parent;
    XmlNode* parent = parentNumber == 0 ? nullptr : mutableNode(parentNumber);
    if (parent) {
        auto position = std::find(parent->children.begin(), parent->children.end(), number);
        if (position != parent->children.end())
            parent->children.erase(position);
    }
    return markFreed(number);
}

// Frees the node before its children, children in list order, without recursing: a deep
// document must not exhaust the stack.
int XmlTree::markFreed(int number)
{
    int childCount = static_cast<int>(m_nodes[static_cast<std::size_t>(number) - 1].children.size());
    std::vector<int> pending { number };
    while (!pending.empty()) {
        int current = pending.back();
        pending.pop_back();
        if (checkNode(current) < 0)
            continue;
        m_freed.push_back(current);
        m_isFreed[static_cast<std::size_t>(current) - 1] = true;
        const std::vector<int>& children = m_nodes[static_cast<std::size_t>(current) - 1].children;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return childCount;
}

bool XmlTree::modifyNode(int number, const NodeChanges& changes)
{
    XmlNode* target = mutableNode(number);
    if (!target)
        return false;
    if (changes.name)
        target->name = *changes.name;
    if (changes.value)
        target->value = *changes.value;
    if (changes.attributes)
        target->attributes = *changes.attributes;
    XmlNode* parent = target->parent == 0 ? nullptr : mutableNode(target->parent);
    if (changes.siblingOffset == 0 || !parent)
        return true;
    std::vector<int>& siblings = parent->children;
    auto position = std::find(siblings.begin(), siblings.end(), target->number);
    if (position == siblings.end())
        return true;
    long long from = position - siblings.begin();
    long long to = from + changes.siblingOffset;
    if (to >= 0 && to < static_cast<long long>(siblings.size()))
        std::swap(siblings[static_cast<std::size_t>(from)], siblings[static_cast<std::size_t>(to)]);
    return true;
}

int XmlTree::addNode()
{
    clear();
    m_nodes.emplace_back().number = 1;
    m_isFreed.push_back(false);
    m_root = 1;
    return 1;
}

int XmlTree::addNode(int parent)
{
    XmlNode* parentNode = mutableNode(parent);
    if (!parentNode)
        return -1;
    int parentNumber = parentNode->number;
    int number = 0;
    if (!m_freed.empty()) {
        number = m_freed.front();
        m_freed.pop_front();
        m_isFreed[static_cast<std::size_t>(number) - 1] = false;
        m_nodes[static_cast<std::size_t>(number) - 1] = XmlNode {};
    } else {
        m_nodes.emplace_back();
        m_isFreed.push_back(false);
        number = nodeCount();
    }
    XmlNode& added = m_nodes[static_cast<std::size_t>(number) - 1];
    added.parent = parentNumber;
    added.number = number;
    m_nodes[static_cast<std::size_t>(parentNumber) - 1].children.push_back(number);
    return number;
}

base::Text XmlTree::nodeName(int number) const
{
    const XmlNode* found = node(number);
    return found ? found->name : base::Text {};
}

} // namespace xml
