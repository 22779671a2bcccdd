#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

std::set<std::string> filesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (extension == ".png" || extension == ".gif" || extension == ".ico")
            names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace

TEST(AssetRegeneration, CommittedPicturesMatchAFreshDrawingByteForByte)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("assetgen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto outcome = testsupport::runProgram(ASSETGEN_PROGRAM, { folder.string() });
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;

    const std::set<std::string> drawn = filesIn(folder);
    EXPECT_EQ(drawn, filesIn(NIMDESK_ASSETS_DIR)) << "assets/ differs from what assetgen draws: rerun it";
    for (const std::string& name : drawn)
        EXPECT_EQ(testsupport::readWholeFile((folder / name).string()),
            testsupport::readWholeFile(std::string(NIMDESK_ASSETS_DIR) + "/" + name))
            << name << " differs from a fresh drawing: rerun assetgen";
    std::filesystem::remove_all(folder);
}
