/*
 * Runs the generator program into a fresh temporary folder and requires it to draw exactly the
 * same picture files, with the same bytes, as those in the assets folder.
 */
#include "tests/assets/PictureFiles.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

TEST(AssetRegeneration, CommittedPicturesMatchAFreshDrawingByteForByte)
{
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("assetgen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto outcome = testsupport::runProgram(ASSETGEN_PROGRAM, { folder.string() });
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;

    const std::set<std::string> drawn = pictureFilesIn(folder);
    EXPECT_EQ(drawn, pictureFilesIn(NIMDESK_ASSETS_DIR)) << "assets/ differs from what assetgen draws: rerun it";
    for (const std::string& name : drawn)
        EXPECT_EQ(testsupport::readWholeFile((folder / name).string()),
            testsupport::readWholeFile(std::string(NIMDESK_ASSETS_DIR) + "/" + name))
            << name << " differs from a fresh drawing: rerun assetgen";
    std::filesystem::remove_all(folder);
}
