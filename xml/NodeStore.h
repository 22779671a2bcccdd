#pragma once
// The element records of a tree in a compact layout.
//
// A large answer has hundreds of thousands of elements. A record of its own strings and lists
// per element costs an allocation or more each and a table several times the size of the
// document, which the allocator maps afresh and returns on every load. Here the loaded document
// text itself is kept as the source that names and values point into; texts that do not stand in
// it (attribute values, edits) go to one appended arena. Attributes and child lists live in flat
// arrays, and a record holds only offsets: a load makes a handful of large allocations.
// Node n is index n - 1.
#include "base/Text.h"
#include "xml/XmlAttribute.h"
#include "xml/XmlNode.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {

class NodeStore {
public:
    // Number of records held.
    std::size_t size() const { return m_records.size(); }

    // Removes every record and all stored text.
    void clear();

    // Keeps `source` as the text that later names and values may point into without a copy.
    void adoptSource(base::Text source) { m_source = std::move(source); }
    std::string_view source() const { return m_source; }

    // Makes room for `count` records, and for as many child entries (each node is the child of
    // at most one other), in one allocation each.
    void reserveNodes(std::size_t count)
    {
        m_records.reserve(count);
        m_children.reserve(count);
    }

    // Appends an empty record (no name, value, attributes or children; parent 0).
    void appendNode() { m_records.emplace_back(); }

    // Appends a record with these parts and parent 0, as appendNode and the setters would, and
    // returns its index. Inline: a load appends every record through here.
    std::size_t appendNode(std::string_view name, std::string_view value, std::span<const AttributeView> attributes,
        std::span<const int> children)
    {
        Record& record = m_records.emplace_back();
        record.name = store(name);
        record.value = store(value);
        record.firstChild = static_cast<std::uint32_t>(m_children.size());
        const std::size_t index = m_records.size() - 1;
        if (!attributes.empty())
            setAttributes(index, attributes);
        if (!children.empty())
            setChildren(index, children);
        return index;
    }

    // Name, value and parent of record `index` (< size()). Views last until the next edit.
    std::string_view name(std::size_t index) const { return text(m_records[index].name); }
    std::string_view value(std::size_t index) const { return text(m_records[index].value); }
    int parent(std::size_t index) const { return m_records[index].parent; }

    // Child numbers of record `index`, document order; valid until the next edit.
    std::span<const int> children(std::size_t index) const;

    // The attributes of record `index`, resolved to views; valid until the next edit.
    std::size_t attributeCount(std::size_t index) const { return m_records[index].attributeCount; }
    std::string_view attributeName(std::size_t index, std::size_t position) const;
    std::string_view attributeValue(std::size_t index, std::size_t position) const;

    // A standalone copy of record `index` as the public node type.
    XmlNode build(std::size_t index) const;

    // Replace one part of record `index`. Text inside the source is referenced, other text is
    // appended to the arena; it must not point into the arena itself.
    void setName(std::size_t index, std::string_view name) { m_records[index].name = store(name); }
    void setValue(std::size_t index, std::string_view value) { m_records[index].value = store(value); }
    void setParent(std::size_t index, int parent) { m_records[index].parent = parent; }
    void setAttributes(std::size_t index, std::span<const XmlAttribute> attributes) { storeAttributes(index, attributes); }
    void setAttributes(std::size_t index, std::span<const AttributeView> attributes) { storeAttributes(index, attributes); }
    void setChildren(std::size_t index, std::span<const int> children);

    // Appends `child` to the child list of `index`, moving the list to the end of the flat array
    // unless it is already there.
    void addChild(std::size_t index, int child);

    // Removes the first `child` from the list of `index`; false when it is not there.
    bool removeChild(std::size_t index, int child);

    // Swaps the children at `first` and `second` (both < children(index).size()).
    void swapChildren(std::size_t index, std::size_t first, std::size_t second);

    // Empties record `index` for reuse under a new parent.
    void reset(std::size_t index) { m_records[index] = Record {}; }

    // Same nodes with the same content, wherever their texts and lists are stored.
    bool operator==(const NodeStore& other) const;

private:
    // Offsets below the source's size are into the source, the others into the arena after it.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Record {
        Span name;
        Span value;
        std::uint32_t firstAttribute = 0; // into m_attributes
        std::uint32_t attributeCount = 0;
        std::uint32_t firstChild = 0; // into m_children
        std::uint32_t childCount = 0;
        int parent = 0; // 0 for the root and for nodes whose parent never closed
    };
    struct AttributeSpans {
        Span name;
        Span value;
    };

    std::string_view text(Span span) const;
    // Where `bytes` lie: in the source when they do, else appended to the arena.
    Span store(std::string_view bytes)
    {
        // Compared as numbers: ordering pointers into different arrays is undefined.
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(bytes.data()) - reinterpret_cast<std::uintptr_t>(m_source.data());
        if (!bytes.empty() && offset <= m_source.size() && bytes.size() <= m_source.size() - offset)
            return { static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(bytes.size()) };
        return storeInArena(bytes);
    }
    Span storeInArena(std::string_view bytes);

    template <typename Attribute>
    void storeAttributes(std::size_t index, std::span<const Attribute> attributes)
    {
        Record& record = m_records[index];
        record.firstAttribute = static_cast<std::uint32_t>(m_attributes.size());
        record.attributeCount = static_cast<std::uint32_t>(attributes.size());
        for (const Attribute& attribute : attributes)
            m_attributes.push_back({ store(attribute.name), store(attribute.value) });
    }

    std::vector<Record> m_records;
    base::Text m_source; // the loaded document
    base::Text m_text;   // the arena for text not found in the source
    std::vector<AttributeSpans> m_attributes;
    std::vector<int> m_children;
};

} // namespace xml
