#pragma once
// What XmlTree::modifyNode should change; fields left empty stay as they are.
#include "base/Text.h"
#include "xml/XmlAttribute.h"

#include <optional>
#include <vector>

namespace xml {

struct NodeChanges {
    std::optional<base::Text> name;
    std::optional<base::Text> value;
    std::optional<std::vector<XmlAttribute>> attributes;
    // Swap with the sibling this many places away (negative: towards the front); 0 moves nothing.
    int siblingOffset = 0;
};

} // namespace xml
