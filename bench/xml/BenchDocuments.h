#pragma once
// The UTF-8 documents both loaders read: microblog answers as the service sends them.
#include <array>
#include <cstddef>
#include <string>

namespace xml::bench {

// An account answer of about 2 KB: the "user" record with its latest status.
std::string accountAnswer();

// A timeline answer ("statuses" of status records, each with its user) of at least `bytes` bytes.
std::string timelineAnswer(std::size_t bytes);

// The eighteen account fields the box reads after signing in, as paths.
extern const std::array<const char*, 18> kAccountPaths;

} // namespace xml::bench
