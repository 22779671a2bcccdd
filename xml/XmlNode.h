#pragma once
// A standalone copy of one element, as XmlTree::node and getNode build it from the compact store.
#include "base/Text.h"
#include "xml/XmlAttribute.h"

#include <cstdint>
#include <vector>

namespace xml {

struct XmlNode {
    base::Text name;
    // The text after the start tag up to the next "<" (or the first CDATA section there);
    // empty when that text is only whitespace.
    base::Text value;
    std::vector<XmlAttribute> attributes; // document order, duplicates kept
    std::vector<std::int32_t> children;   // node numbers, document order
    std::int32_t parent = 0;              // 0 for the root and for nodes whose parent never closed
    std::int32_t number = 0;              // the node's own number

    bool operator==(const XmlNode&) const = default;
};

} // namespace xml
