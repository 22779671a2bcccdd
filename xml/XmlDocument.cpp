/*
 * Wraps an XmlTree and answers path-based reads and edits on it. Path calls first turn the path
 * into a node number through pathToNumber, then either read the node store through nodes() or
 * change the tree through addNode, modifyNode or removeNode, passing a NodeChanges that holds only
 * the fields to change. Attribute edits copy a node's whole attribute list, edit the copy and
 * write it back. rootName and childCountAt wrap rootNameText and childCountAtOut.
 */
#include "xml/XmlDocument.h"

#include "base/Encoding.h"
#include "platform/files/FileSystem.h"
#include "xml/TagParser.h"

#include <algorithm>

namespace xml {

namespace {

std::vector<XmlAttribute>::iterator firstNamed(std::vector<XmlAttribute>& attributes, std::string_view name)
{
    // Returns the first attribute with that name, or end() when there is none.
    return std::find_if(attributes.begin(), attributes.end(), [&](const XmlAttribute& candidate) { return candidate.name == name; });
}

} // namespace

bool XmlDocument::createRoot(std::string_view name)
{
    if (name.empty() || name.front() == '@' || name.front() == '<' || isBlankByte(name.front()))
        return false;
    NodeChanges naming;
    naming.name = name;
    return m_tree.modifyNode(m_tree.addNode(), naming);
}

bool XmlDocument::load(const base::ByteSet& data, bool convertOtherEncodings, bool quoteAwareSplit)
{
    return m_tree.load(data, convertOtherEncodings, quoteAwareSplit);
}

bool XmlDocument::saveToFile(std::string_view fileName) const
{
    // The GBK file name is turned into UTF-8 for the platform call, lossily; the saved bytes stay
    // GBK.
    return platform::files::writeFileAtomically(base::gbkToUtf8Lossy(fileName), toText());
}

void XmlDocument::clear() { m_tree.clear(); }

bool XmlDocument::rootName(base::Text& name) const
{
    bool found = false;
    name = rootNameText(found);
    return found;
}

std::optional<std::size_t> XmlDocument::nodeAt(std::string_view path) const
{
    int number = m_tree.pathToNumber(path);
    // Only a number of 1 or more is looked up; any lower number gives no index.
    return number >= 1 ? m_tree.indexOf(number) : std::nullopt;
}

bool XmlDocument::childCountAt(std::string_view path, int& count) const
{
    bool found = false;
    count = childCountAtOut(path, found);
    return found;
}

bool XmlDocument::childNamesAt(std::string_view path, std::vector<base::Text>& names) const
{
    names.clear();
    std::optional<std::size_t> found = nodeAt(path);
    if (!found)
        return false;
    for (int child : m_tree.nodes().children(*found))
        names.push_back(m_tree.nodeName(child));
    return true;
}

bool XmlDocument::valueAt(std::string_view path, base::Text& value) const
{
    std::optional<std::size_t> found = nodeAt(path);
    // On failure the value is emptied rather than left as it was.
    value = found ? m_tree.nodes().value(*found) : std::string_view {};
    return found.has_value();
}

bool XmlDocument::attributeNamesAt(std::string_view path, std::vector<base::Text>& names) const
{
    names.clear();
    std::optional<std::size_t> found = nodeAt(path);
    if (!found)
        return false;
    for (std::size_t position = 0; position < m_tree.nodes().attributeCount(*found); ++position)
        names.emplace_back(m_tree.nodes().attributeName(*found, position));
    return true;
}

bool XmlDocument::attributeAt(std::string_view path, std::string_view name, base::Text& value) const
{
    std::optional<std::size_t> found = nodeAt(path);
    if (!found)
        return false;
    const NodeStore& nodes = m_tree.nodes();
    // This is a linear scan, and the first match wins when names repeat.
    for (std::size_t position = 0; position < nodes.attributeCount(*found); ++position) {
        if (nodes.attributeName(*found, position) == name) {
            value = nodes.attributeValue(*found, position);
            return true;
        }
    }
    return false;
}

bool XmlDocument::addChildAt(std::string_view path, std::string_view name, std::string_view value)
{
    int parent = m_tree.pathToNumber(path);
    bool found = parent >= 1;
    // A path naming nothing puts the child under node 0. modifyNode's result is ignored, so the
    // return value tells only whether the path was found.
    int child = m_tree.addNode(found ? parent : 0);
    NodeChanges content;
    content.name = name;
    content.value = value;
    m_tree.modifyNode(child, content);
    return found;
}

template <typename Edit>
bool XmlDocument::editAttributesAt(std::string_view path, Edit&& edit)
{
    std::optional<std::size_t> found = nodeAt(path);
    if (!found)
        return false;
    // The edit works on a copy, so an edit that returns false leaves the node untouched.
    std::vector<XmlAttribute> attributes = m_tree.nodes().build(*found).attributes;
    if (!edit(attributes))
        return false;
    NodeChanges changes;
    changes.attributes = std::move(attributes);
    // The store index is turned into the node number modifyNode takes by adding one.
    return m_tree.modifyNode(static_cast<int>(*found) + 1, changes);
}

bool XmlDocument::addAttributeAt(std::string_view path, std::string_view name, std::string_view value)
{
    return editAttributesAt(path, [&](std::vector<XmlAttribute>& attributes) {
        // The new attribute is appended last, even if one with the same name exists.
        attributes.push_back({ base::Text(name), base::Text(value) });
        return true;
    });
}

template <typename Edit>
bool XmlDocument::editFirstAttributeAt(std::string_view path, std::string_view name, Edit&& edit)
{
    return editAttributesAt(path, [&](std::vector<XmlAttribute>& attributes) {
        // Only the first attribute with that name is edited.
        auto attribute = firstNamed(attributes, name);
        if (attribute == attributes.end())
            return false;
        edit(attributes, attribute);
        return true;
    });
}

bool XmlDocument::removeAttributeAt(std::string_view path, std::string_view name)
{
    // Erasing keeps the remaining attributes in their order.
    return editFirstAttributeAt(path, name, [](auto& attributes, auto attribute) { attributes.erase(attribute); });
}

bool XmlDocument::renameAttributeAt(std::string_view path, std::string_view name, std::string_view newName)
{
    return editFirstAttributeAt(path, name, [&](auto&, auto attribute) { attribute->name = newName; });
}

bool XmlDocument::setAttributeAt(std::string_view path, std::string_view name, std::string_view newValue)
{
    return editFirstAttributeAt(path, name, [&](auto&, auto attribute) { attribute->value = newValue; });
}

bool XmlDocument::removeAt(std::string_view path)
{
    // Only a node below the root can go; removing the root would report success for nothing.
    int number = m_tree.pathToNumber(path);
    // removeNode's result must be zero or more for the call to succeed.
    return m_tree.checkNode(number) == 1 && m_tree.removeNode(number) >= 0;
}

bool XmlDocument::renameAt(std::string_view path, std::string_view newName)
{
    NodeChanges changes;
    changes.name = newName;
    // The number is passed unchecked; modifyNode decides the answer for a path naming nothing.
    return m_tree.modifyNode(m_tree.pathToNumber(path), changes);
}

bool XmlDocument::setValueAt(std::string_view path, std::string_view newValue)
{
    NodeChanges changes;
    changes.value = newValue;
    return m_tree.modifyNode(m_tree.pathToNumber(path), changes);
}

base::Text XmlDocument::rootNameText(bool& found) const
{
    // The root is looked up by indexOf(0).
    std::optional<std::size_t> rootIndex = m_tree.indexOf(0);
    found = rootIndex.has_value();
    return found ? base::Text(m_tree.nodes().name(*rootIndex)) : base::Text {};
}

int XmlDocument::childCountAtOut(std::string_view path, bool& found) const
{
    std::optional<std::size_t> node = nodeAt(path);
    found = node.has_value();
    return found ? static_cast<int>(m_tree.nodes().children(*node).size()) : 0;
}

int XmlDocument::attributeCountAt(std::string_view path, bool& found) const
{
    std::optional<std::size_t> node = nodeAt(path);
    found = node.has_value();
    return found ? static_cast<int>(m_tree.nodes().attributeCount(*node)) : 0;
}

base::Text XmlDocument::toText() const { return m_tree.toText(); }

// This is the same text as toText, converted to a byte set.
base::ByteSet XmlDocument::toBytes() const { return base::toByteSet(m_tree.toText()); }

// The implicit copy copies m_tree, which is the whole tree.
XmlDocument XmlDocument::copy() const { return *this; }

void XmlDocument::assign(const XmlDocument& other) { m_tree = other.m_tree; }

} // namespace xml
