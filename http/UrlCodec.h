#pragma once
// Percent-encoding of GBK text as UTF-8, with the unreserved set OAuth signatures need.
#include "base/Text.h"

namespace http {

// GBK text as UTF-8 with every byte outside A-Z, a-z, 0-9, "-", "_", ".", "~" written as "%XX"
// (upper-case hex): a space gives "%20", "+" gives "%2B", "!'()*" are encoded too. Bytes that are
// not valid GBK are encoded as U+FFFD. The result is ASCII.
base::Text urlEncode(const base::Text& text);

// The reverse: "+" reads as a space, "%XX" as one byte, and the decoded bytes must form UTF-8; the
// result is GBK ("?" for a character GBK lacks). Empty when the text is not valid percent-encoded
// UTF-8 (a "%" without two hex digits after it, or decoded bytes that are not UTF-8).
base::Text urlDecode(const base::Text& text);

} // namespace http
