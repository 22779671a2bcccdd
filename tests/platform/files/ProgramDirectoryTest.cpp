/*
 * Checks two environment-dependent path rules: where the per-user configuration folder is taken
 * from, and which paths count as a writable folder.
 */
#include "platform/files/ProgramDirectory.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(ProgramDirectory, UserConfigDirectoryTakesOnlyAnAbsoluteXdgConfigHome)
{
    // HOME is set so the fallback `.config` path is predictable; each ScopedVariable puts the
    // variable back when it leaves scope.
    ScopedVariable home("HOME", "/home/someone");
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/elsewhere/config");
        EXPECT_EQ(platform::userConfigDirectory(), "/elsewhere/config");
    }
    // A relative value is ignored, so the result falls back to HOME plus `/.config`.
    ScopedVariable relative("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(platform::userConfigDirectory(), "/home/someone/.config");
}

TEST(ProgramDirectory, OnlyAnExistingFolderIsWritable)
{
    TemporaryDirectory folder;
    std::ofstream(folder.path() / "file") << "x";
    EXPECT_TRUE(platform::isWritableDirectory(folder.path().string()));
    // A plain file fails the check even though it exists, and so do a missing path and an empty
    // string.
    EXPECT_FALSE(platform::isWritableDirectory((folder.path() / "file").string()));
    EXPECT_FALSE(platform::isWritableDirectory((folder.path() / "missing").string()));
    EXPECT_FALSE(platform::isWritableDirectory(""));
    EXPECT_FALSE(platform::programDirectory().empty());
}
