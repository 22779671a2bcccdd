#pragma once
// A compact text form of a node table, so a test states a whole tree in one line:
// "1:b='x'^3 2:c^3 3:a{1,2} root=3" (value in quotes, [attributes], ^parent, {children}).
#include "base/Text.h"
#include "xml/XmlTree.h"

#include <string>
#include <string_view>

namespace xml::test {

inline std::string describe(const XmlTree& tree)
{
    std::string out;
    for (int number = 1; number <= tree.nodeCount(); ++number) {
        const XmlNode* node = tree.node(number);
        if (!node)
            continue;
        out += std::to_string(number) + ":" + node->name;
        if (!node->value.empty())
            out += "='" + node->value + "'";
        if (!node->attributes.empty()) {
            out += "[";
            for (const XmlAttribute& attribute : node->attributes)
                out += (&attribute == &node->attributes.front() ? "" : "|") + attribute.name + "=" + attribute.value;
            out += "]";
        }
        if (node->parent != 0)
            out += "^" + std::to_string(node->parent);
        if (!node->children.empty()) {
            out += "{";
            for (int child : node->children)
                out += (child == node->children.front() ? "" : ",") + std::to_string(child);
            out += "}";
        }
        out += " ";
    }
    return out + "root=" + std::to_string(tree.root());
}

inline base::ByteSet bytes(std::string_view text) { return base::toByteSet(text); }

} // namespace xml::test
