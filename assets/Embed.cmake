# Writes OUTPUT, a C++ source holding the bytes of every file of ASSET_FILES ("|"-separated, sorted
# by name) and the lookup declared in assets/Assets.h. Run by the build: cmake -P Embed.cmake.
string(REPLACE "|" ";" files "${ASSET_FILES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(path IN LISTS files)
  get_filename_component(name ${path} NAME)
  file(READ ${path} hex HEX)
  # Two hex digits per byte become "0x..," entries, sixteen to a line to keep the source readable.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "constexpr std::uint8_t kFile${index}[] = {\n${bytes}};\n")
  string(APPEND entries "    { \"${name}\", kFile${index} },\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.new "// Generated from assets/ by assets/Embed.cmake; do not edit.
#include \"assets/Assets.h\"

#include <algorithm>
#include <array>
#include <iterator>

namespace assets {

namespace {

${arrays}
struct Entry {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

// Sorted by name, as the build lists the files, for the binary search below.
constexpr Entry kEntries[] = {
${entries}};

constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kEntries)> names {};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kEntries[i].name;
    return names;
}();

} // namespace

std::span<const std::uint8_t> assetBytes(std::string_view fileName)
{
    const auto* found = std::lower_bound(std::begin(kEntries), std::end(kEntries), fileName,
        [](const Entry& entry, std::string_view name) { return entry.name < name; });
    if (found == std::end(kEntries) || found->name != fileName)
        return {};
    return found->bytes;
}

std::span<const std::string_view> assetNames()
{
    return kNames;
}

} // namespace assets
")
# Replaced only when different, so an unchanged picture set does not recompile the library.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
