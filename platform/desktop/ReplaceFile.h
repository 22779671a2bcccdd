#pragma once
// Whole-file writes for this library: readers see the old file or the new one, never a torn one.
#include <filesystem>
#include <string_view>

namespace platform::desktop {

// Writes `bytes` to a temporary file beside `target`, then renames it over `target`.
// False (and `target` untouched) when either step fails.
bool replaceFile(const std::filesystem::path& target, std::string_view bytes);

} // namespace platform::desktop
