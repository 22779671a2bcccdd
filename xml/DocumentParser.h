#pragma once
// The loader's last step: splits the data at "<" and builds the node table in end-tag order.
#include "base/Text.h"
#include "xml/NodeStore.h"
#include "xml/XmlAttribute.h"

#include <deque>
#include <string_view>
#include <vector>

namespace xml {

class DocumentParser {
public:
    // `marker` and `cdataStore` come from the CDATA step; values holding the marker are restored.
    DocumentParser(std::string_view marker, const std::vector<base::ByteSet>& cdataStore, bool quoteAwareSplit);

    // Parses `data` into `nodes` (node n at index n - 1) and sets `root`; names and values that
    // lie in the store's source are kept without copies. False on a structural error, with
    // `nodes` and `root` then half filled for the caller to clear.
    bool parse(std::string_view data, NodeStore& nodes, int& root);

private:
    // `tagEnd` is the position of the piece's last ">", or npos.
    bool handlePiece(std::string_view piece, std::size_t tagEnd, NodeStore& nodes);
    bool closeElement(std::string_view piece, NodeStore& nodes);
    bool addSelfClosing(std::string_view tag, NodeStore& nodes);
    bool openElement(std::string_view tag, std::string_view text);

    struct TagName {
        std::string_view name; // into the data, or into m_madeTexts
        bool plain = false;    // holds no byte that end tags drop, so an exact end tag names it
    };
    // Reads the name of `tag` into `read` (normalised around "=" first when needed, in storage
    // that outlives the parse) and appends its attributes to m_openAttributes. False for a
    // malformed tag.
    bool readTag(std::string_view tag, TagName& read);

    struct OpenElement {
        TagName tag;
        std::string_view value; // into the data or the CDATA store; empty when only whitespace
        std::size_t attributesStart = 0; // where its attributes begin in m_openAttributes
        std::size_t childrenStart = 0;   // where its run begins in m_openChildren
    };
    // closingTagNames for the open element `element`, with a shortcut for the usual exact tag.
    static bool endTagNames(std::string_view piece, const OpenElement& element);

    std::string_view m_marker;
    const std::vector<base::ByteSet>& m_cdataStore;
    bool m_quoteAwareSplit;
    // Open elements; the bottom entry stands for the document and is never stored. A node is
    // built only when its element closes, straight into the table, from these views.
    std::vector<OpenElement> m_open;
    // Attributes of all open elements, each element's above its parent's.
    std::vector<AttributeView> m_openAttributes;
    // Child numbers of all open elements, each element's run above its parent's; an element's
    // list is copied out once, at its exact size, when it closes.
    std::vector<int> m_openChildren;
    // Tags normalised around "=" and unquoted attribute values: stable addresses for the views
    // into them, which last until their element is stored.
    std::deque<base::Text> m_madeTexts;
    int m_counter = 0;
};

} // namespace xml
