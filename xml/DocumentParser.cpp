#include "xml/DocumentParser.h"

#include "xml/ByteScan.h"
#include "xml/CdataStep.h"
#include "xml/TagParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace xml {
namespace {

// One piece: the bytes from `start` up to the next "<" that splits (or the end), and the
// position of its last ">".
struct Piece {
    std::string_view bytes;
    std::size_t lastClose; // npos when the piece holds no ">"
};

// Finds the splitting "<" and the last ">" before it in one pass, a block at a time: most
// pieces are short, so separate searches would mostly pay their start-up cost twice.
Piece nextPiece(std::string_view data, std::size_t start)
{
    std::size_t close = std::string_view::npos;
    std::size_t at = start;
    auto piece = [&](std::size_t end) {
        return Piece { data.substr(start, end - start), close == std::string_view::npos ? close : close - start };
    };
    for (; at + kScanBlock <= data.size(); at += kScanBlock) {
        std::uint32_t opens = blockMatches(data.data() + at, '<');
        std::uint32_t closes = blockMatches(data.data() + at, '>');
        if (opens != 0)
            closes &= (opens & (~opens + 1)) - 1; // only the ">" bytes before the first "<"
        if (closes != 0)
            close = at + static_cast<std::size_t>(31 - std::countl_zero(closes));
        if (opens != 0)
            return piece(at + static_cast<std::size_t>(std::countr_zero(opens)));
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
    std::size_t close = std::string_view::npos;
    std::size_t at = start;
    for (; at < data.size(); ++at) {
        if (data[at] == '"')
            ++quotes;
        else if (data[at] == '<' && quotes % 2 == 0)
            break;
        else if (data[at] == '>')
            close = at;
    }
    return { data.substr(start, at - start), close == std::string_view::npos ? close : close - start };
}

// True when the `count` bytes at `first` and `second` are equal. Names are short: whole words,
// the last one overlapping, cost less than a library call or a byte loop.
bool sameBytes(const char* first, const char* second, std::size_t count)
{
    if (count >= 8) {
        for (std::size_t at = 0; at + 8 < count; at += 8) {
            if (wordAt<std::uint64_t>(first + at) != wordAt<std::uint64_t>(second + at))
                return false;
        }
        return wordAt<std::uint64_t>(first + count - 8) == wordAt<std::uint64_t>(second + count - 8);
    }
    if (count >= 4)
        return wordAt<std::uint32_t>(first) == wordAt<std::uint32_t>(second)
            && wordAt<std::uint32_t>(first + count - 4) == wordAt<std::uint32_t>(second + count - 4);
    if (count >= 2)
        return wordAt<std::uint16_t>(first) == wordAt<std::uint16_t>(second)
            && wordAt<std::uint16_t>(first + count - 2) == wordAt<std::uint16_t>(second + count - 2);
    return count == 0 || *first == *second;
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
    m_openAttributes.clear();
    m_openChildren.clear();
    m_madeTexts.clear();
    m_counter = 0;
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
    m_openAttributes.clear();
    m_madeTexts.clear();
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

bool DocumentParser::readTag(std::string_view tag, TagName& read)
{
    // Most tags are a bare name: one pass shows that nothing needs normalising or splitting,
    // and whether an end tag can be matched byte for byte.
    enum : std::uint8_t { kSplits = 1, kDropped = 2 };
    static constexpr auto kClasses = [] {
        std::array<std::uint8_t, 256> classes {};
        for (int byte = 0; byte < 256; ++byte) {
            char value = static_cast<char>(byte);
            classes[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(
                (value == ' ' || value == '=' ? kSplits : 0) | (isDroppedFromEndTags(value) ? kDropped : 0));
        }
        return classes;
    }();
    std::string_view bare = tag.ends_with('/') ? tag.substr(0, tag.size() - 1) : tag;
    std::uint8_t classes = 0;
    for (char byte : bare)
        classes |= kClasses[static_cast<unsigned char>(byte)];
    if (!(classes & kSplits)) {
        read.name = bare;
        read.plain = !(classes & kDropped);
        return true;
    }
    std::string_view source = tag;
    if (hasBlankBesideEquals(tag)) {
        base::Text& normalised = m_madeTexts.emplace_back(tag);
        normaliseEquals(normalised);
        source = normalised;
    }
    if (!parseTag(source, read.name, m_openAttributes, m_madeTexts))
        return false;
    read.plain = std::none_of(read.name.begin(), read.name.end(), isDroppedFromEndTags);
    return true;
}

bool DocumentParser::endTagNames(std::string_view piece, const OpenElement& element)
{
    // The usual end tag is "/name>" and then whitespace.
    const std::string_view name = element.tag.name;
    if (element.tag.plain && piece.size() > name.size() + 1 && piece[name.size() + 1] == '>'
        && sameBytes(piece.data() + 1, name.data(), name.size())) {
        std::string_view rest = piece.substr(name.size() + 2);
        if (std::all_of(rest.begin(), rest.end(), [](char byte) { return isDroppedFromEndTags(byte); }))
            return true;
    }
    return closingTagNames(piece, name);
}

bool DocumentParser::closeElement(std::string_view piece, NodeStore& nodes)
{
    if (m_open.size() < 2 || !endTagNames(piece, m_open.back()))
        return false;
    const OpenElement& element = m_open.back();
    const int number = ++m_counter;
    std::span<const AttributeView> attributes = std::span<const AttributeView>(m_openAttributes).subspan(element.attributesStart);
    std::span<const int> children = std::span<const int>(m_openChildren).subspan(element.childrenStart);
    nodes.appendNode(element.tag.name, element.value, attributes, children);
    for (int child : children)
        nodes.setParent(static_cast<std::size_t>(child) - 1, number);
    m_openAttributes.resize(element.attributesStart);
    m_openChildren.resize(element.childrenStart);
    m_openChildren.push_back(number); // now in the run of the element below
    m_open.pop_back();
    return true;
}

bool DocumentParser::addSelfClosing(std::string_view tag, NodeStore& nodes)
{
    const std::size_t attributesStart = m_openAttributes.size();
    TagName read;
    if (!readTag(tag, read))
        return false;
    std::span<const AttributeView> attributes = std::span<const AttributeView>(m_openAttributes).subspan(attributesStart);
    nodes.appendNode(read.name, {}, attributes, {});
    m_openAttributes.resize(attributesStart);
    m_openChildren.push_back(++m_counter);
    return true;
}

bool DocumentParser::openElement(std::string_view tag, std::string_view text)
{
    // Filled in place: the record is read back soon, and a copy assembled elsewhere would
    // first have to settle.
    OpenElement& element = m_open.emplace_back();
    element.attributesStart = m_openAttributes.size();
    element.childrenStart = m_openChildren.size();
    if (!readTag(tag, element.tag))
        return false;
    // A value of only whitespace would be emptied when the element closes, CDATA content too.
    if (isBlank(text))
        return true;
    if (m_cdataStore.empty()) {
        element.value = text;
        return true;
    }
    const std::string_view restored = restoreCdata(text, m_marker, m_cdataStore);
    if (!isBlank(restored))
        element.value = restored;
    return true;
}

} // namespace xml
