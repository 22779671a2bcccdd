#pragma once
// One attribute of an element, as the loader read it.
#include "base/Text.h"

#include <string_view>

namespace xml {

struct XmlAttribute {
    base::Text name;  // as written; may keep whitespace that stood before it in the tag
    base::Text value; // as written, with every double quote byte removed

    bool operator==(const XmlAttribute&) const = default;
};

// An attribute as the loader reads it, before it is stored: views into the document text or into
// texts the loader made.
struct AttributeView {
    std::string_view name;
    std::string_view value;
};

} // namespace xml
