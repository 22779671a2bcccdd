#pragma once
// One attribute of an element, as the loader read it.
#include "base/Text.h"

namespace xml {

struct XmlAttribute {
    base::Text name;  // as written; may keep whitespace that stood before it in the tag
    base::Text value; // as written, with every double quote byte removed

    bool operator==(const XmlAttribute&) const = default;
};

} // namespace xml
