#pragma once
// The notice bubble's one line: texts sit near the middle of the line by padding them with spaces.
#include "base/Text.h"

#include <cstddef>

namespace box {

// `text` with `before` spaces in front and `after` spaces behind.
inline base::Text noticeText(std::size_t before, const base::Text& text, std::size_t after)
{
    return base::Text(before, ' ') + text + base::Text(after, ' ');
}

} // namespace box
