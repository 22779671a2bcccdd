// The serialiser and the attribute-list editor of the node table.
#include "xml/XmlTree.h"

#include "xml/TagParser.h"

#include <algorithm>

namespace xml {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

void appendAttributes(const std::vector<XmlAttribute>& attributes, base::Text& text)
{
    for (const XmlAttribute& attribute : attributes) {
        text += ' ';
        text += attribute.name;
        text += "=\"";
        text += attribute.value;
        text += '"';
    }
}

void appendStartAndValue(const XmlNode& node, base::Text& text)
{
    text += '<';
    text += node.name;
    appendAttributes(node.attributes, text);
    text += '>';
    if (node.value.find('<') == base::Text::npos) {
        text += node.value;
    } else {
        text += "<![CDATA[";
        text += node.value;
        text += "]]>";
    }
}

std::vector<XmlAttribute> parseAttributeText(std::string_view text)
{
    std::vector<std::string_view> pieces = splitOutsideQuotes(text);
    std::vector<XmlAttribute> pairs;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        base::Text piece(pieces[i]);
        if (i + 1 == pieces.size())
            std::erase_if(piece, isBlankByte);
        std::size_t equals = piece.find('=');
        if (equals != base::Text::npos)
            pairs.push_back({ piece.substr(0, equals), piece.substr(equals + 1) });
    }
    return pairs;
}

bool hasName(const std::vector<XmlAttribute>& pairs, const base::Text& name)
{
    return std::any_of(pairs.begin(), pairs.end(), [&](const XmlAttribute& pair) { return pair.name == name; });
}

} // namespace

base::Text XmlTree::toText() const
{
    base::Text text;
    serialise(0, text);
    return text;
}

// Walks with an explicit stack so a deeply nested document cannot exhaust the call stack.
void XmlTree::serialise(int number, base::Text& text) const
{
    if (number == 0) {
        const XmlNode* rootNode = node(0);
        if (!rootNode || rootNode->name.empty())
            return;
        text = kDeclaration;
    }
    const XmlNode* start = node(number);
    if (!start)
        return;
    struct Frame {
        const XmlNode* node;
        std::size_t nextChild;
    };
    std::vector<Frame> open { { start, 0 } };
    appendStartAndValue(*start, text);
    while (!open.empty()) {
        Frame& frame = open.back();
        if (frame.nextChild < frame.node->children.size()) {
            int childNumber = frame.node->children[frame.nextChild++];
            const XmlNode* child = childNumber > 0 ? node(childNumber) : nullptr;
            if (child) {
                appendStartAndValue(*child, text);
                open.push_back({ child, 0 });
            }
            continue;
        }
        text += "</";
        text += frame.node->name;
        text += '>';
        open.pop_back();
    }
}

void XmlTree::attributeListEdit(std::vector<XmlAttribute>& list, std::string_view op, base::Text& text)
{
    base::Text normalised = std::move(text);
    normaliseEquals(normalised);
    text.clear();
    std::vector<XmlAttribute> pairs = parseAttributeText(normalised);
    if (op == "+") {
        list.insert(list.end(), pairs.begin(), pairs.end());
    } else if (op == "-") {
        std::erase_if(list, [&](const XmlAttribute& attribute) { return hasName(pairs, attribute.name); });
    } else if (op == "%") {
        for (const XmlAttribute& pair : pairs) {
            for (XmlAttribute& attribute : list) {
                if (attribute.name == pair.name)
                    attribute.value = pair.value;
            }
        }
    } else if (op == "<") {
        list = std::move(pairs);
    } else if (op == ">") {
        appendAttributes(list, text);
    }
}

} // namespace xml
