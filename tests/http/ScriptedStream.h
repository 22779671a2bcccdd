#pragma once
// A ByteStream in memory: records what is written and hands out scripted answer pieces.
#include "http/ByteStream.h"

#include <deque>
#include <string>
#include <vector>

namespace http::test {

class ScriptedStream final : public ByteStream {
public:
    // After the pieces: the end of the stream, or (`failAtEnd`) a failed read such as a time-out.
    explicit ScriptedStream(std::vector<std::string> pieces = {}, bool failAtEnd = false)
        : m_pieces(pieces.begin(), pieces.end())
        , m_failAtEnd(failAtEnd)
    {
    }

    bool write(std::span<const std::uint8_t> bytes) override
    {
        m_writes.emplace_back(bytes.begin(), bytes.end());
        return true;
    }

    std::optional<base::ByteSet> read(std::size_t maxBytes) override
    {
        if (m_pieces.empty())
            return m_failAtEnd ? std::nullopt : std::optional(base::ByteSet());
        std::string& front = m_pieces.front();
        std::string part = front.substr(0, maxBytes);
        front.erase(0, part.size());
        if (front.empty())
            m_pieces.pop_front();
        return base::ByteSet(part.begin(), part.end());
    }

    // Every write in order, one entry each.
    const std::vector<std::string>& writes() const { return m_writes; }
    std::string written() const
    {
        std::string all;
        for (const auto& write : m_writes)
            all += write;
        return all;
    }

private:
    std::deque<std::string> m_pieces;
    bool m_failAtEnd;
    std::vector<std::string> m_writes;
};

} // namespace http::test
