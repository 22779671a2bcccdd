#pragma once
// Writing a whole file so that a failed write never leaves a half-written one behind.
#include <string>
#include <string_view>

namespace xml {

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`. False when any
// step fails; `path` then keeps its old content.
bool writeWholeFile(const std::string& path, std::string_view bytes);

} // namespace xml
