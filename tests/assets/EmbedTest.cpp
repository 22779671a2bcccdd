/*
 * Checks that the embedded asset table matches the picture files in the assets folder. The set of
 * names must be equal, the names list must be sorted, and every asset's bytes must equal its
 * file's bytes; names that are not assets must give no bytes.
 */
#include "assets/Assets.h"
#include "tests/assets/PictureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector, which
    // then fails the comparison.
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

TEST(AssetEmbedding, EveryPictureFileIsBuiltInByteForByte)
{
    const std::set<std::string> onDisk = pictureFilesIn(NIMDESK_ASSETS_DIR);
    const auto names = assets::assetNames();
    ASSERT_FALSE(onDisk.empty());
    // Compared as sets, so order is checked separately on the next line.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), onDisk);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const std::string& name : onDisk) {
        const auto bytes = assets::assetBytes(name);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
            fileBytes(std::filesystem::path(NIMDESK_ASSETS_DIR) / name))
            << name;
    }
}

TEST(AssetEmbedding, UnknownNamesGiveNoBytes)
{
    // Near misses of real names: a prefix, another case, a path, a trailing space.
    const std::string_view unknown[] = { "", "loading", "LOADING.GIF", "assets/loading.gif", "loading.gif ",
        "zzz.png", "\xE9\x9F\xB3.png" };
    // Each near miss must give empty bytes rather than a nearby asset.
    for (std::string_view name : unknown)
        EXPECT_TRUE(assets::assetBytes(name).empty()) << name;
}
