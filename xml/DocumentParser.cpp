#include "xml/DocumentParser.h"

#include "xml/CdataStep.h"
#include "xml/TagParser.h"

#include <algorithm>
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
    root = m_counter;
    return true;
}

bool DocumentParser::handlePiece(std::string_view piece, std::vector<XmlNode>& nodes)
{
    if (isBlank(piece) || piece.front() == '?' || piece.front() == '!')
        return true;
    std::size_t tagEnd = piece.rfind('>');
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
    if (m_open.size() < 2 || !closingTagNames(piece, m_open.back().name))
        return false;
    XmlNode& element = m_open.back();
    element.number = ++m_counter;
    m_open[m_open.size() - 2].children.push_back(m_counter);
    for (int child : element.children)
        nodes[static_cast<std::size_t>(child) - 1].parent = m_counter;
    if (isBlank(element.value))
        element.value.clear();
    nodes.push_back(std::move(element));
    m_open.pop_back();
    return true;
}

bool DocumentParser::addSelfClosing(std::string_view tag, std::vector<XmlNode>& nodes)
{
    XmlNode element;
    if (!parseTag(tag, element))
        return false;
    element.number = ++m_counter;
    m_open.back().children.push_back(m_counter);
    nodes.push_back(std::move(element));
    return true;
}

bool DocumentParser::openElement(std::string_view tag, std::string_view text)
{
    XmlNode& element = m_open.emplace_back();
    if (!parseTag(tag, element))
        return false;
    element.value = text;
    restoreCdata(element.value, m_marker, m_cdataStore);
    return true;
}

} // namespace xml
