#pragma once
// The element records of a tree, stored in fixed-size chunks rather than one contiguous block.
//
// A large answer has hundreds of thousands of elements; one block for all of them is big enough
// that the allocator maps fresh pages for it on every load and returns them afterwards, and the
// page faults cost more than the parsing. Chunks stay below that size, so their memory is reused.
#include "xml/XmlNode.h"

#include <cstddef>
#include <vector>

namespace xml {

class NodeTable {
public:
    // Number of records held.
    std::size_t size() const { return m_size; }

    // Record at `index` (< size()). References stay valid while records are only appended.
    XmlNode& operator[](std::size_t index) { return m_chunks[index / kChunkNodes][index % kChunkNodes]; }
    const XmlNode& operator[](std::size_t index) const { return m_chunks[index / kChunkNodes][index % kChunkNodes]; }

    // Appends an empty record and returns it.
    XmlNode& emplace_back()
    {
        if (m_size % kChunkNodes == 0)
            m_chunks.emplace_back().reserve(kChunkNodes);
        ++m_size;
        return m_chunks.back().emplace_back();
    }

    // Removes every record.
    void clear()
    {
        m_chunks.clear();
        m_size = 0;
    }

    bool operator==(const NodeTable&) const = default;

private:
    // About 120 KB per chunk: under the size from which the allocator maps memory afresh.
    static constexpr std::size_t kChunkNodes = 1024;

    std::vector<std::vector<XmlNode>> m_chunks; // every chunk but the last holds kChunkNodes records
    std::size_t m_size = 0;
};

} // namespace xml
