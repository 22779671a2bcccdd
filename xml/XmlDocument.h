#pragma once
// An XML document read from a service answer or a file, looked up and edited by path.
//
// Paths are "/"-separated segments starting at the root: a name ("user/screen_name/"), "@N" for
// the N-th child (1-based; "@1" alone names the root) or "@#N" for node number N anywhere ("@#0"
// is the root). A trailing "/" changes nothing. All texts are GBK. Nothing here throws; a path
// that names nothing gives false.
//
// A document is a value: copying it copies the whole tree.
#include "base/Text.h"
#include "xml/XmlTree.h"

#include <optional>
#include <string_view>
#include <vector>

namespace xml {

class XmlDocument {
public:
    // Replaces the document by an empty root named `name`; false (document unchanged) when the
    // name is empty or begins with "@", "<" or whitespace.
    bool createRoot(std::string_view name);

    // XmlTree::load: false, with an empty document, when `data` is malformed.
    bool load(const base::ByteSet& data, bool convertOtherEncodings = false, bool quoteAwareSplit = false);

    // Writes toText's bytes to `fileName` (GBK, created or replaced as a whole); false when the
    // write fails, in which case an existing file is left as it was.
    bool saveToFile(std::string_view fileName) const;

    // Empties the document.
    void clear();

    // The root's name; false (and `name` emptied) when the document is empty.
    bool rootName(base::Text& name) const;

    // Child count of the node at `path` (0 when the path names nothing); whether it names one.
    bool childCountAt(std::string_view path, int& count) const;

    // Names of the children of the node at `path`, in order (empty when it names nothing).
    bool childNamesAt(std::string_view path, std::vector<base::Text>& names) const;

    // Value of the node at `path`; false, with `value` emptied, when the path names nothing.
    bool valueAt(std::string_view path, base::Text& value) const;

    // Attribute names of the node at `path`, in order (empty when it names nothing).
    bool attributeNamesAt(std::string_view path, std::vector<base::Text>& names) const;

    // Value of the first attribute called `name` of the node at `path`; false, with `value`
    // unchanged, when the path names nothing or the node has no such attribute.
    bool attributeAt(std::string_view path, std::string_view name, base::Text& value) const;

    // Adds a child `name` with `value` under the node at `path`, or under the root when the path
    // names nothing. Returns whether the path named a node.
    bool addChildAt(std::string_view path, std::string_view name, std::string_view value);

    // Appends an attribute to the node at `path` (duplicates allowed); false when it names nothing.
    bool addAttributeAt(std::string_view path, std::string_view name, std::string_view value);

    // Removes the node at `path` with its subtree; false when it names nothing or names the root.
    bool removeAt(std::string_view path);

    // Removes the first attribute called `name`; false when the path or the attribute is missing.
    bool removeAttributeAt(std::string_view path, std::string_view name);

    // Renames the node at `path`; false when it names nothing.
    bool renameAt(std::string_view path, std::string_view newName);

    // Sets the value of the node at `path`; false when it names nothing.
    bool setValueAt(std::string_view path, std::string_view newValue);

    // Renames the first attribute called `name`; false when the path or the attribute is missing.
    bool renameAttributeAt(std::string_view path, std::string_view name, std::string_view newName);

    // Sets the first attribute called `name`; false when the path or the attribute is missing.
    bool setAttributeAt(std::string_view path, std::string_view name, std::string_view newValue);

    // The root's name, with `found` telling whether the document has a root.
    base::Text rootNameText(bool& found) const;

    // Child count of the node at `path` (0 when none), with `found` telling whether it exists.
    int childCountAtOut(std::string_view path, bool& found) const;

    // Attribute count of the node at `path` (0 when none), with `found` telling whether it exists.
    int attributeCountAt(std::string_view path, bool& found) const;

    // The whole document as text (XmlTree::toText).
    base::Text toText() const;

    // toText as bytes, ready to be written or sent.
    base::ByteSet toBytes() const;

    // A deep copy of this document.
    XmlDocument copy() const;

    // Replaces this document's tree by a deep copy of `other`'s.
    void assign(const XmlDocument& other);

    // The node table, for callers that work by node number.
    const XmlTree& tree() const { return m_tree; }
    XmlTree& tree() { return m_tree; }

    bool operator==(const XmlDocument&) const = default;

private:
    // Index in the tree's store of the node a path names; empty when none.
    std::optional<std::size_t> nodeAt(std::string_view path) const;
    // Replaces the attribute list of the node at `path` by what `edit` makes of a copy of it;
    // false when the path names nothing or `edit` returns false.
    template <typename Edit>
    bool editAttributesAt(std::string_view path, Edit&& edit);
    // editAttributesAt for the first attribute called `name`; false when there is none.
    template <typename Edit>
    bool editFirstAttributeAt(std::string_view path, std::string_view name, Edit&& edit);

    XmlTree m_tree;
};

} // namespace xml
