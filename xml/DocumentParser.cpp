#include "xml/DocumentParser.h"

#include "xml/CdataStep.h"
#include "xml/TagParser.h"

#include <cstdint>
#include <cstring>

namespace xml {
namespace {

// One piece: the bytes from `start` up to the next "<" that splits (or the end), and the
// position of its last ">".
struct Piece {
    std::string_view bytes;
    std::size_t lastClose; // npos when the piece holds no ">"
};

// piece.rfind('>'), eight bytes at a time: a piece often ends in a long run of text.
std::size_t lastClose(std::string_view piece)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    std::size_t end = piece.size();
    for (std::uint64_t word = 0; end >= sizeof word; end -= sizeof word) {
        std::memcpy(&word, piece.data() + end - sizeof word, sizeof word);
        std::uint64_t matches = word ^ (kOnes * '>');
        if ((matches - kOnes) & ~matches & kHighs)
            break;
    }
    return piece.substr(0, end).rfind('>');
}

// How many "<" bytes `data` holds, eight bytes at a time.
std::size_t countTagOpens(std::string_view data)
{
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
    constexpr std::uint64_t kPattern = 0x0101010101010101u * '<';
    std::size_t count = 0;
    std::size_t at = 0;
    for (std::uint64_t word = 0; at + sizeof word <= data.size(); at += sizeof word) {
        std::memcpy(&word, data.data() + at, sizeof word);
        std::uint64_t differs = word ^ kPattern;
        std::uint64_t nonZero = ((differs & kLows) + kLows) | differs;
        // One bit per matching byte, moved to the byte's low end and summed by a multiply.
        std::uint64_t matches = (~nonZero & ~kLows) >> 7;
        count += static_cast<std::size_t>((matches * 0x0101010101010101u) >> 56);
    }
    for (; at < data.size(); ++at)
        count += data[at] == '<';
    return count;
}

Piece nextPiece(std::string_view data, std::size_t start)
{
    const void* split = std::memchr(data.data() + start, '<', data.size() - start);
    std::size_t end = split ? static_cast<std::size_t>(static_cast<const char*>(split) - data.data()) : data.size();
    std::string_view bytes = data.substr(start, end - start);
    return { bytes, lastClose(bytes) };
}

// As nextPiece, but a "<" behind an odd number of double quotes (counted in `quotes` from the
// start of the data) does not split.
Piece nextPieceOutsideQuotes(std::string_view data, std::size_t start, std::size_t& quotes)
{
    std::size_t at = start;
    for (; at < data.size(); ++at) {
        if (data[at] == '"')
            ++quotes;
        else if (data[at] == '<' && quotes % 2 == 0)
            break;
    }
    std::string_view bytes = data.substr(start, at - start);
    return { bytes, lastClose(bytes) };
}

} // namespace

DocumentParser::DocumentParser(std::string_view marker, const std::vector<base::ByteSet>& cdataStore, bool quoteAwareSplit)
    : m_marker(marker)
    , m_cdataStore(cdataStore)
    , m_quoteAwareSplit(quoteAwareSplit)
{
}

bool DocumentParser::parse(std::string_view data, std::vector<XmlNode>& nodes, int& root)
{
    m_open.assign(1, OpenElement {});
    m_openChildren.clear();
    m_normalisedTags.clear();
    m_counter = 0;
    // An element takes two "<" unless it closes itself: reserving for half of them is nearly
    // exact, and an overly large block would come fresh from the system on every load.
    nodes.reserve(countTagOpens(data) / 2 + 1);
    std::size_t quotes = 0;
    std::size_t start = 0;
    bool valid = true;
    while (valid) {
        Piece piece = m_quoteAwareSplit ? nextPieceOutsideQuotes(data, start, quotes) : nextPiece(data, start);
        valid = handlePiece(piece.bytes, piece.lastClose, nodes);
        start += piece.bytes.size();
        if (start == data.size())
            break;
        ++start;
    }
    // Elements still open are dropped; the last one to close is the root.
    m_open.clear();
    m_normalisedTags.clear();
    root = m_counter;
    return valid;
}

bool DocumentParser::handlePiece(std::string_view piece, std::size_t tagEnd, std::vector<XmlNode>& nodes)
{
    if (piece.empty() || (isBlankByte(piece.front()) && isBlank(piece)) || piece.front() == '?' || piece.front() == '!')
        return true;
    if (tagEnd == std::string_view::npos)
        return false;
    bool closing = piece.front() == '/';
    bool selfClosing = tagEnd > 0 && piece[tagEnd - 1] == '/';
    if (closing && selfClosing)
        return false;
    if (closing)
        return closeElement(piece, nodes);
    if (selfClosing)
        return addSelfClosing(piece.substr(0, tagEnd), nodes);
    return openElement(piece.substr(0, tagEnd), piece.substr(tagEnd + 1));
}

std::string_view DocumentParser::prepareTag(std::string_view tag)
{
    if (!hasBlankBesideEquals(tag))
        return tag;
    base::Text& normalised = m_normalisedTags.emplace_back(tag);
    normaliseEquals(normalised);
    return normalised;
}

bool DocumentParser::closeElement(std::string_view piece, std::vector<XmlNode>& nodes)
{
    if (m_open.size() < 2 || !closingTagNames(piece, m_open.back().name))
        return false;
    OpenElement& element = m_open.back();
    const int number = ++m_counter;
    XmlNode& node = nodes.emplace_back();
    node.name = element.name;
    node.value = element.value;
    node.attributes = std::move(element.attributes);
    node.number = number;
    auto childrenStart = m_openChildren.begin() + static_cast<std::ptrdiff_t>(element.childrenStart);
    if (childrenStart != m_openChildren.end()) {
        node.children.assign(childrenStart, m_openChildren.end());
        m_openChildren.erase(childrenStart, m_openChildren.end());
    }
    m_openChildren.push_back(number); // now in the run of the element below
    for (int child : node.children)
        nodes[static_cast<std::size_t>(child) - 1].parent = number;
    m_open.pop_back();
    return true;
}

bool DocumentParser::addSelfClosing(std::string_view tag, std::vector<XmlNode>& nodes)
{
    std::string_view name;
    std::vector<XmlAttribute> attributes;
    if (!parseTag(prepareTag(tag), name, attributes))
        return false;
    XmlNode& node = nodes.emplace_back();
    node.name = name;
    node.attributes = std::move(attributes);
    node.number = ++m_counter;
    m_openChildren.push_back(m_counter);
    return true;
}

bool DocumentParser::openElement(std::string_view tag, std::string_view text)
{
    OpenElement& element = m_open.emplace_back();
    element.childrenStart = m_openChildren.size();
    if (!parseTag(prepareTag(tag), element.name, element.attributes))
        return false;
    // A value of only whitespace would be emptied when the element closes.
    if (!isBlank(text))
        element.value = restoreCdata(text, m_marker, m_cdataStore);
    return true;
}

} // namespace xml
