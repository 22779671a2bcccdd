#include "xml/DocumentParser.h"

#include "xml/CdataStep.h"
#include "xml/TagParser.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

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

// The high bit of every byte of `word` that equals `byte`, exactly (no borrow between bytes).
std::uint64_t bytesEqualTo(std::uint64_t word, char byte)
{
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t differs = word ^ (0x0101010101010101u * static_cast<unsigned char>(byte));
    return ~(((differs & kLows) + kLows) | differs) & ~kLows;
}

// Finds the splitting "<" and the last ">" before it in one pass, eight bytes at a time: most
// pieces are short, so separate searches would mostly pay their start-up cost twice.
Piece nextPiece(std::string_view data, std::size_t start)
{
    static_assert(std::endian::native == std::endian::little, "byte i of a word is its bits 8i to 8i+7");
    std::size_t close = std::string_view::npos;
    std::size_t at = start;
    auto piece = [&](std::size_t end) {
        return Piece { data.substr(start, end - start), close == std::string_view::npos ? close : close - start };
    };
    for (std::uint64_t word = 0; at + sizeof word <= data.size(); at += sizeof word) {
        std::memcpy(&word, data.data() + at, sizeof word);
        std::uint64_t opens = bytesEqualTo(word, '<');
        std::uint64_t closes = bytesEqualTo(word, '>');
        if (opens != 0)
            closes &= (opens & (~opens + 1)) - 1; // only the ">" bytes before the first "<"
        if (closes != 0)
            close = at + static_cast<std::size_t>(63 - std::countl_zero(closes)) / 8;
        if (opens != 0)
            return piece(at + static_cast<std::size_t>(std::countr_zero(opens)) / 8);
    }
    for (; at < data.size() && data[at] != '<'; ++at) {
        if (data[at] == '>')
            close = at;
    }
    return piece(at);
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

bool DocumentParser::parse(std::string_view data, NodeStore& nodes, int& root)
{
    m_open.assign(1, OpenElement {});
    m_openChildren.clear();
    m_normalisedTags.clear();
    m_counter = 0;
    // Every element starts with a "<": one allocation holds all records.
    nodes.reserveNodes(static_cast<std::size_t>(std::count(data.begin(), data.end(), '<')));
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

bool DocumentParser::handlePiece(std::string_view piece, std::size_t tagEnd, NodeStore& nodes)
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

bool DocumentParser::readTag(std::string_view tag, std::string_view& name, std::vector<XmlAttribute>& attributes)
{
    // Most tags are a bare name: one pass shows that nothing needs normalising or splitting.
    if (std::none_of(tag.begin(), tag.end(), [](char byte) { return byte == ' ' || byte == '='; })) {
        name = tag.ends_with('/') ? tag.substr(0, tag.size() - 1) : tag;
        return true;
    }
    if (!hasBlankBesideEquals(tag))
        return parseTag(tag, name, attributes);
    base::Text& normalised = m_normalisedTags.emplace_back(tag);
    normaliseEquals(normalised);
    return parseTag(normalised, name, attributes);
}

bool DocumentParser::closeElement(std::string_view piece, NodeStore& nodes)
{
    if (m_open.size() < 2 || !closingTagNames(piece, m_open.back().name))
        return false;
    const OpenElement& element = m_open.back();
    const int number = ++m_counter;
    const std::size_t index = nodes.size();
    nodes.appendNode();
    nodes.setName(index, element.name);
    nodes.setValue(index, element.value);
    nodes.setAttributes(index, element.attributes);
    std::span<const int> children = std::span<const int>(m_openChildren).subspan(element.childrenStart);
    nodes.setChildren(index, children);
    for (int child : children)
        nodes.setParent(static_cast<std::size_t>(child) - 1, number);
    m_openChildren.resize(element.childrenStart);
    m_openChildren.push_back(number); // now in the run of the element below
    m_open.pop_back();
    return true;
}

bool DocumentParser::addSelfClosing(std::string_view tag, NodeStore& nodes)
{
    std::string_view name;
    std::vector<XmlAttribute> attributes;
    if (!readTag(tag, name, attributes))
        return false;
    const std::size_t index = nodes.size();
    nodes.appendNode();
    nodes.setName(index, name);
    nodes.setAttributes(index, attributes);
    m_openChildren.push_back(++m_counter);
    return true;
}

bool DocumentParser::openElement(std::string_view tag, std::string_view text)
{
    OpenElement& element = m_open.emplace_back();
    element.childrenStart = m_openChildren.size();
    if (!readTag(tag, element.name, element.attributes))
        return false;
    // A value of only whitespace would be emptied when the element closes.
    if (!isBlank(text))
        element.value = restoreCdata(text, m_marker, m_cdataStore);
    return true;
}

} // namespace xml
