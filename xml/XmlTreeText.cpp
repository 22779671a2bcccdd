// The serialiser and the attribute-list editor of the node table.
#include "xml/XmlTree.h"

#include "xml/TagParser.h"

#include <algorithm>

namespace xml {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

// Name and value are written as they are between double quotes, with a leading space before the
// name.
void appendAttribute(std::string_view name, std::string_view value, base::Text& text)
{
    text += ' ';
    text += name;
    text += "=\"";
    text += value;
    text += '"';
}

// A value the loader would read differently is written as CDATA: "<" would start a tag, ">" would end
// the start tag late, and '"' would hide the next "<" from a quote-aware load. Other values go as they
// are. A "]]>" inside ends one section and opens the next, which the loader joins again.
void appendValue(std::string_view value, base::Text& text)
{
    // None of "<", ">" or '"' means the value reads back unchanged as plain text.
    if (value.find_first_of("<>\"") == std::string_view::npos) {
        text += value;
        return;
    }
    constexpr std::string_view kSectionEnd = "]]>";
    text += "<![CDATA[";
    // For "a]]>b": end is 1, so "a]]" is written, the section is closed and reopened, and ">b" is
    // left for the final section, giving "<![CDATA[a]]]]><![CDATA[>b]]>".
    for (std::size_t end = value.find(kSectionEnd); end != std::string_view::npos; end = value.find(kSectionEnd)) {
        text += value.substr(0, end + 2);
        text += "]]><![CDATA[";
        value.remove_prefix(end + 2);
    }
    text += value;
    text += "]]>";
}

// Writes only the start tag and the value; serialise adds the closing tag once the children are
// written.
void appendStartAndValue(const NodeStore& nodes, std::size_t index, base::Text& text)
{
    text += '<';
    text += nodes.name(index);
    for (std::size_t position = 0; position < nodes.attributeCount(index); ++position)
        appendAttribute(nodes.attributeName(index, position), nodes.attributeValue(index, position), text);
    text += '>';
    appendValue(nodes.value(index), text);
}

std::vector<XmlAttribute> parseAttributeText(std::string_view text)
{
    std::vector<std::string_view> pieces = splitOutsideQuotes(text);
    std::vector<XmlAttribute> pairs;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        base::Text piece(pieces[i]);
        // Only the last piece loses its blank bytes, as isBlankByte judges them, wherever they
        // occur in it.
        if (i + 1 == pieces.size())
            std::erase_if(piece, isBlankByte);
        // Pieces without "=" are dropped; the first "=" splits, so "a=b=c" gives name "a" and
        // value "b=c".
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
    // For 0 the output starts with the declaration, replacing whatever `text` held, but only when
    // a root exists and has a non-empty name.
    if (number == 0) {
        std::optional<std::size_t> rootIndex = indexOf(0);
        if (!rootIndex || m_nodes.name(*rootIndex).empty())
            return;
        text = kDeclaration;
    }
    std::optional<std::size_t> start = indexOf(number);
    if (!start)
        return;
    struct Frame {
        std::size_t index;
        std::size_t nextChild;
    };
    std::vector<Frame> open { { *start, 0 } };
    appendStartAndValue(m_nodes, *start, text);
    while (!open.empty()) {
        // The frame reference is used only before push_back, which may reallocate `open` and leave
        // it dangling.
        Frame& frame = open.back();
        std::span<const int> children = m_nodes.children(frame.index);
        if (frame.nextChild < children.size()) {
            int childNumber = children[frame.nextChild++];
            // Child entries that are not positive or are freed are skipped; the rest are written
            // in list order.
            std::optional<std::size_t> child = childNumber > 0 ? indexOf(childNumber) : std::nullopt;
            if (child) {
                appendStartAndValue(m_nodes, *child, text);
                open.push_back({ *child, 0 });
            }
            continue;
        }
        // Every child of this frame has been written, so its element is closed and the walk
        // returns to the parent.
        text += "</";
        text += m_nodes.name(frame.index);
        text += '>';
        open.pop_back();
    }
}

void XmlTree::attributeListEdit(std::vector<XmlAttribute>& list, std::string_view op, base::Text& text)
{
    // The input is taken out of `text` before parsing, so every operator leaves `text` empty and
    // only ">" refills it.
    base::Text normalised = std::move(text);
    normaliseEquals(normalised);
    text.clear();
    std::vector<XmlAttribute> pairs = parseAttributeText(normalised);
    if (op == "+") {
        list.insert(list.end(), pairs.begin(), pairs.end());
    } else if (op == "-") {
        // Matching is by name alone, the parsed values are ignored, and every attribute with such
        // a name goes, duplicates included.
        std::erase_if(list, [&](const XmlAttribute& attribute) { return hasName(pairs, attribute.name); });
    } else if (op == "%") {
        // Each attribute whose name matches gets the value, and a later pair with the same name
        // overwrites an earlier one; names absent from the list are not added.
        for (const XmlAttribute& pair : pairs) {
            for (XmlAttribute& attribute : list) {
                if (attribute.name == pair.name)
                    attribute.value = pair.value;
            }
        }
    } else if (op == "<") {
        list = std::move(pairs);
    } else if (op == ">") {
        // The parsed pairs play no part here; each attribute in the list is appended as a space
        // followed by name="value".
        for (const XmlAttribute& attribute : list)
            appendAttribute(attribute.name, attribute.value, text);
    }
}

} // namespace xml
