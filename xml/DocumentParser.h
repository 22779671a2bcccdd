#pragma once
// The loader's last step: splits the data at "<" and builds the node table in end-tag order.
#include "base/Text.h"
#include "xml/XmlNode.h"

#include <string_view>
#include <vector>

namespace xml {

class DocumentParser {
public:
    // `marker` and `cdataStore` come from the CDATA step; values holding the marker are restored.
    DocumentParser(std::string_view marker, const std::vector<base::ByteSet>& cdataStore, bool quoteAwareSplit);

    // Parses `data` into `nodes` (node n at index n - 1) and sets `root`; false on a structural
    // error, with `nodes` and `root` then in an unspecified state for the caller to clear.
    bool parse(std::string_view data, std::vector<XmlNode>& nodes, int& root);

private:
    bool handlePiece(std::string_view piece, std::vector<XmlNode>& nodes);
    bool closeElement(std::string_view piece, std::vector<XmlNode>& nodes);
    bool addSelfClosing(std::string_view tag, std::vector<XmlNode>& nodes);
    bool openElement(std::string_view tag, std::string_view text);
    XmlNode& top() { return m_open[m_depth - 1]; }

    std::string_view m_marker;
    const std::vector<base::ByteSet>& m_cdataStore;
    bool m_quoteAwareSplit;
    // Open elements; the bottom entry stands for the document and is never stored. Entries
    // above m_depth are spare records kept for reuse, so opening an element allocates nothing.
    std::vector<XmlNode> m_open;
    std::size_t m_depth = 0;
    // Child numbers of all open elements, each element's run above its parent's; an element's
    // list is copied out once, at its exact size, when it closes.
    std::vector<int> m_openChildren;
    std::vector<std::size_t> m_childrenStart; // one per open element
    int m_counter = 0;
};

} // namespace xml
