#pragma once
// A compact text form of a node table, so a test states a whole tree in one line:
// "1:b='x'^3 2:c^3 3:a{1,2} root=3" (value in quotes, [attributes], ^parent, {children}).
#include "base/Text.h"
#include "xml/XmlTree.h"

#include <optional>
#include <string>
#include <string_view>

namespace xml::test {

inline std::string describe(const XmlTree& tree)
{
    std::string out;
    for (int number = 1; number <= tree.nodeCount(); ++number) {
        std::optional<XmlNode> node = tree.node(number);
        if (!node)
            continue;
        out.append(std::to_string(number)).append(":").append(node->name);
        if (!node->value.empty())
            out.append("='").append(node->value).append("'");
        const char* separator = "[";
        for (const XmlAttribute& attribute : node->attributes) {
            out.append(separator).append(attribute.name).append("=").append(attribute.value);
            separator = "|";
        }
        if (!node->attributes.empty())
            out += "]";
        if (node->parent != 0)
            out.append("^").append(std::to_string(node->parent));
        separator = "{";
        for (int child : node->children) {
            out.append(separator).append(std::to_string(child));
            separator = ",";
        }
        if (!node->children.empty())
            out += "}";
        out += " ";
    }
    return out.append("root=").append(std::to_string(tree.root()));
}

inline base::ByteSet bytes(std::string_view text) { return base::toByteSet(text); }

} // namespace xml::test
