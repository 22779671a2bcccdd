#pragma once
// The quote that greets the user at start-up: one of ten, padded to sit near the middle of the
// notice bubble.
#include "base/Text.h"

#include <cstdint>

namespace box {

inline constexpr int kQuoteCount = 10;

// Quote `number` (1-10) with its spaces before and after, GBK.
base::Text quoteText(int number);

// A quote number drawn uniformly from 1-10 by a generator seeded with `seed` (the tick count at
// start-up).
int pickQuote(std::uint64_t seed);

} // namespace box
