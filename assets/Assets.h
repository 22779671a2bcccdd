#pragma once
// The program's pictures, compiled into the binary from the files under assets/ so that the box
// runs without them on disk.
#include <cstdint>
#include <span>
#include <string_view>

namespace assets {

// The bytes of the picture file named `fileName` ("mainbar_back.png"), exactly as in assets/;
// an empty span when no such file was built in. The bytes live for the whole run.
std::span<const std::uint8_t> assetBytes(std::string_view fileName);

// The names of every built-in picture, sorted by byte value.
std::span<const std::string_view> assetNames();

} // namespace assets
