/*
 * Each record's name and value are spans that text() resolves into the adopted source or into the
 * arena after it, so loaded names cost no copy and edits append. Attribute spans and child numbers
 * sit in flat arrays, which records address by first index and count. Replacing a record's
 * attributes or children appends a new range and leaves the old one unused until clear.
 */
#include "xml/NodeStore.h"

#include <algorithm>

namespace xml {

void NodeStore::clear()
{
    m_records.clear();
    m_source.clear();
    m_text.clear();
    m_attributes.clear();
    m_children.clear();
}

// A span is resolved by its offset alone. With a 100-byte source, offset 130 and length 5 read
// arena bytes 30 to 34.
std::string_view NodeStore::text(Span span) const
{
    if (span.offset < m_source.size())
        return std::string_view(m_source).substr(span.offset, span.length);
    return std::string_view(m_text).substr(span.offset - m_source.size(), span.length);
}

NodeStore::Span NodeStore::storeInArena(std::string_view bytes)
{
    // Arena offsets count on from the source's end, so the same test in text() picks the arena.
    // Source and arena together must fit in 32-bit offsets.
    Span span { static_cast<std::uint32_t>(m_source.size() + m_text.size()), static_cast<std::uint32_t>(bytes.size()) };
    m_text += bytes;
    return span;
}

std::span<const int> NodeStore::children(std::size_t index) const
{
    const Record& record = m_records[index];
    return std::span<const int>(m_children).subspan(record.firstChild, record.childCount);
}

std::string_view NodeStore::attributeName(std::size_t index, std::size_t position) const
{
    return text(m_attributes[m_records[index].firstAttribute + position].name);
}

std::string_view NodeStore::attributeValue(std::size_t index, std::size_t position) const
{
    return text(m_attributes[m_records[index].firstAttribute + position].value);
}

XmlNode NodeStore::build(std::size_t index) const
{
    XmlNode node;
    node.name = name(index);
    node.value = value(index);
    for (std::size_t position = 0; position < attributeCount(index); ++position)
        node.attributes.push_back({ base::Text(attributeName(index, position)), base::Text(attributeValue(index, position)) });
    std::span<const int> list = children(index);
    node.children.assign(list.begin(), list.end());
    node.parent = parent(index);
    node.number = static_cast<int>(index) + 1;
    return node;
}

void NodeStore::setChildren(std::size_t index, std::span<const int> children)
{
    Record& record = m_records[index];
    // The list always goes to the end of the flat array, and any earlier range of this record
    // stays behind unused.
    record.firstChild = static_cast<std::uint32_t>(m_children.size());
    record.childCount = static_cast<std::uint32_t>(children.size());
    m_children.insert(m_children.end(), children.begin(), children.end());
}

void NodeStore::addChild(std::size_t index, int child)
{
    Record& record = m_records[index];
    // Only a list that already ends the array can grow in place. Example: a list at 4..5 in an
    // array of 10 moves to 10..11, then the child lands at 12 and the count becomes 3.
    if (record.firstChild + record.childCount != m_children.size()) {
        // Copied through a buffer: the source lies in the array that grows.
        std::vector<int> moved(m_children.begin() + record.firstChild,
            m_children.begin() + record.firstChild + record.childCount);
        setChildren(index, moved);
    }
    m_children.push_back(child);
    ++record.childCount;
}

bool NodeStore::removeChild(std::size_t index, int child)
{
    Record& record = m_records[index];
    auto first = m_children.begin() + record.firstChild;
    auto last = first + record.childCount;
    // Only the first match goes. A duplicate further on stays, and the other children keep their
    // order.
    auto found = std::find(first, last, child);
    if (found == last)
        return false;
    // The hole moves to the end of the list's own range; nothing else points there.
    std::move(found + 1, last, found);
    --record.childCount;
    return true;
}

void NodeStore::swapChildren(std::size_t index, std::size_t first, std::size_t second)
{
    auto list = m_children.begin() + m_records[index].firstChild;
    std::swap(list[static_cast<std::ptrdiff_t>(first)], list[static_cast<std::ptrdiff_t>(second)]);
}

bool NodeStore::operator==(const NodeStore& other) const
{
    if (size() != other.size())
        return false;
    for (std::size_t index = 0; index < size(); ++index) {
        // Texts compare as resolved bytes, so a name held in the source equals the same name held
        // in the arena. Child order counts, and unused ranges are ignored.
        if (name(index) != other.name(index) || value(index) != other.value(index) || parent(index) != other.parent(index)
            || attributeCount(index) != other.attributeCount(index)
            || !std::ranges::equal(children(index), other.children(index)))
            return false;
        for (std::size_t position = 0; position < attributeCount(index); ++position) {
            if (attributeName(index, position) != other.attributeName(index, position)
                || attributeValue(index, position) != other.attributeValue(index, position))
                return false;
        }
    }
    return true;
}

} // namespace xml
