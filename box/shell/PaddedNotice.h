#pragma once
// The notice bubble centres nothing itself: each text brings its own spaces so that it sits near
// the middle of the bubble's line.
#include "base/Text.h"

namespace box {

// `text` with `before` spaces in front and `after` spaces behind.
inline base::Text paddedNotice(const base::Text& text, int before, int after)
{
    return base::Text(static_cast<std::size_t>(before), ' ') + text + base::Text(static_cast<std::size_t>(after), ' ');
}

} // namespace box
