#include "xml/DocumentParser.h"

#include "xml/CdataStep.h"
#include "xml/TagParser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace xml {
namespace {

// Where the piece starting at `start` ends: the next "<" that splits, or the end of the data.
// `quotes` counts the double quotes seen so far, from the start of the data.
std::size_t nextSplit(std::string_view data, std::size_t start, bool quoteAware, std::size_t& quotes)
{
    if (!quoteAware) {
        const void* found = std::memchr(data.data() + start, '<', data.size() - start);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data.data()) : data.size();
    }
    for (std::size_t i = start; i < data.size(); ++i) {
        if (data[i] == '"')
            ++quotes;
        else if (data[i] == '<' && quotes % 2 == 0)
            return i;
    }
    return data.size();
}

// piece.rfind('>'), eight bytes at a time: a piece usually ends in a long run of text.
std::size_t lastAngleClose(std::string_view piece)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    std::size_t end = piece.size();
    while (end >= 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, piece.data() + end - 8, 8);
        std::uint64_t matches = eight ^ (kOnes * '>');
        if ((matches - kOnes) & ~matches & kHighs)
            break;
        end -= 8;
    }
    return piece.substr(0, end).rfind('>');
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
    m_open.assign(1, XmlNode {});
    m_depth = 1;
    m_openChildren.clear();
    m_childrenStart.assign(1, 0);
    m_counter = 0;
    nodes.reserve(static_cast<std::size_t>(std::count(data.begin(), data.end(), '<')) / 2 + 1);
    std::size_t quotes = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = nextSplit(data, start, m_quoteAwareSplit, quotes);
        if (!handlePiece(data.substr(start, end - start), nodes))
            return false;
        if (end == data.size())
            break;
        start = end + 1;
    }
    // Elements still open are dropped; the last one to close is the root.
    m_open.clear();
    m_depth = 0;
    root = m_counter;
    return true;
}

bool DocumentParser::handlePiece(std::string_view piece, std::vector<XmlNode>& nodes)
{
    if (piece.empty() || (isBlankByte(piece.front()) && isBlank(piece)) || piece.front() == '?' || piece.front() == '!')
        return true;
    std::size_t tagEnd = lastAngleClose(piece);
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

bool DocumentParser::closeElement(std::string_view piece, std::vector<XmlNode>& nodes)
{
    if (m_depth < 2 || !closingTagNames(piece, top().name))
        return false;
    XmlNode& element = top();
    element.number = ++m_counter;
    auto childrenStart = m_openChildren.begin() + static_cast<std::ptrdiff_t>(m_childrenStart.back());
    if (childrenStart != m_openChildren.end()) {
        element.children.assign(childrenStart, m_openChildren.end());
        m_openChildren.erase(childrenStart, m_openChildren.end());
    }
    m_openChildren.push_back(m_counter); // now in the run of the element below
    for (int child : element.children)
        nodes[static_cast<std::size_t>(child) - 1].parent = m_counter;
    if (isBlank(element.value))
        element.value.clear();
    nodes.push_back(std::move(element));
    --m_depth;
    m_childrenStart.pop_back();
    return true;
}

bool DocumentParser::addSelfClosing(std::string_view tag, std::vector<XmlNode>& nodes)
{
    XmlNode element;
    if (!parseTag(tag, element))
        return false;
    element.number = ++m_counter;
    m_openChildren.push_back(m_counter);
    nodes.push_back(std::move(element));
    return true;
}

bool DocumentParser::openElement(std::string_view tag, std::string_view text)
{
    if (m_depth == m_open.size())
        m_open.emplace_back();
    XmlNode& element = m_open[m_depth++];
    // A reused record was moved from when its element closed; make sure it is blank.
    element.name.clear();
    element.value.clear();
    element.attributes.clear();
    element.children.clear();
    m_childrenStart.push_back(m_openChildren.size());
    if (!parseTag(tag, element))
        return false;
    // A value of only whitespace ends up empty when the element closes; skip copying it.
    if (!isBlank(text)) {
        element.value = text;
        restoreCdata(element.value, m_marker, m_cdataStore);
    }
    return true;
}

} // namespace xml
