// Atomic replacement, bounded reads, streaming files and lock files on a real file system.
#include "platform/files/File.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace platform::files;

// Each test gets a folder named after the process under the temporary directory. It is created in
// SetUp and removed with its contents in TearDown.
class FilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("files-test-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string at(const std::string& name) const { return (m_folder / name).string(); }

    std::string content(const std::string& name) const
    {
        std::ostringstream text;
        text << std::ifstream(at(name), std::ios::binary).rdbuf();
        return text.str();
    }

    // Counts the direct entries of the folder; the tests use it to show that no temporary file was
    // left behind.
    size_t entryCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator())); }

    fs::path m_folder;
};

TEST_F(FilesTest, AtomicWriteCreatesOrReplacesKeepingTheModeAndLeavesNoTemporary)
{
    // The embedded NUL is kept: all 10 bytes are written and read back.
    ASSERT_TRUE(writeFileAtomically(at("a.ini"), std::string("first\0line", 10)));
    EXPECT_EQ(content("a.ini"), std::string("first\0line", 10));
    // A newly created file comes out with mode 0644.
    EXPECT_EQ(fileMode(at("a.ini")), 0644u);

    ASSERT_TRUE(setFileMode(at("a.ini"), 0600));
    ASSERT_TRUE(writeFileAtomically(at("a.ini"), "second"));
    EXPECT_EQ(content("a.ini"), "second");
    // Replacing the file keeps its existing 0600 mode rather than going back to 0644.
    EXPECT_EQ(fileMode(at("a.ini")), 0600u);
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(FilesTest, AFailedAtomicWriteKeepsTheOldFile)
{
    ASSERT_TRUE(writeFileAtomically(at("kept"), "old"));
    // A missing parent folder makes the write fail.
    EXPECT_FALSE(writeFileAtomically(at("missing-folder/new"), "x"));
    // A directory in the way cannot be replaced by a file.
    fs::create_directories(m_folder / "dir" / "inside");
    EXPECT_FALSE(writeFileAtomically(at("dir"), "x"));
    EXPECT_TRUE(fs::is_directory(m_folder / "dir"));
    EXPECT_EQ(content("kept"), "old");
    // Only "kept" and "dir" remain, so neither failure left a temporary file.
    EXPECT_EQ(entryCount(), 2u);
}

TEST_F(FilesTest, ReadFileRefusesWhatIsMissingOrTooLarge)
{
    ASSERT_TRUE(writeFileAtomically(at("ten"), "0123456789"));
    EXPECT_EQ(readFile(at("ten"), 10), base::toByteSet("0123456789"));
    // The size limit is inclusive: the 10-byte file is read with a limit of 10 and refused with a
    // limit of 9.
    EXPECT_FALSE(readFile(at("ten"), 9));
    EXPECT_FALSE(readFile(at("none"), 100));
    // A directory is not read, sized or reported as an existing file.
    EXPECT_FALSE(readFile(m_folder.string(), 100));
    EXPECT_EQ(fileSize(at("ten")), 10u);
    EXPECT_FALSE(fileSize(m_folder.string()));
    EXPECT_TRUE(fileExists(at("ten")));
    EXPECT_FALSE(fileExists(m_folder.string()));
}

TEST_F(FilesTest, RenameLinkAndRemove)
{
    ASSERT_TRUE(writeFileAtomically(at("a"), "A"));
    ASSERT_TRUE(writeFileAtomically(at("b"), "B"));
    EXPECT_TRUE(linkFile(at("a"), at("a-too")));
    // Linking fails when the target name already exists.
    EXPECT_FALSE(linkFile(at("a"), at("b")));
    // Renaming replaces an existing target, and a-too still holds "A", so it refers to the file
    // rather than the name.
    EXPECT_TRUE(renameFile(at("b"), at("a")));
    EXPECT_EQ(content("a"), "B");
    EXPECT_EQ(content("a-too"), "A");
    EXPECT_FALSE(renameFile(at("b"), at("c")));
    EXPECT_TRUE(removeFile(at("a")));
    // Removing a file that is already gone still succeeds.
    EXPECT_TRUE(removeFile(at("a")));
    EXPECT_FALSE(fileExists(at("a")));
}

TEST_F(FilesTest, AppendingFileKeepsWhatIsThereAndTruncateStartsAgain)
{
    {
        auto file = File::open(at("part"), File::Mode::CreateEmpty);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write(base::toByteSet("abc")));
    }
    // A file opened with CreateEmpty gets no permission bits for group or others.
    EXPECT_EQ(fileMode(at("part")).value_or(0) & 077, 0u);
    auto file = File::open(at("part"), File::Mode::AppendOrCreate);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 3u);
    ASSERT_TRUE(file->write(base::toByteSet("def")));
    EXPECT_EQ(content("part"), "abcdef");
    // After truncate the next write starts at the beginning again, leaving just "xy".
    ASSERT_TRUE(file->truncate());
    ASSERT_TRUE(file->write(base::toByteSet("xy")));
    EXPECT_TRUE(file->sync());
    EXPECT_TRUE(file->close());
    EXPECT_EQ(content("part"), "xy");
    EXPECT_FALSE(File::open(at("none"), File::Mode::Read));
}

TEST_F(FilesTest, LockIsExclusiveUntilReleased)
{
    auto first = FileLock::tryAcquire(at("lock"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(FileLock::tryAcquire(at("lock")));
    // Another process is refused too.
    std::string command = "flock -n " + at("lock") + " true";
    EXPECT_NE(std::system(command.c_str()), 0);
    // Destroying the held lock releases it, so it can be acquired again.
    first.reset();
    EXPECT_TRUE(FileLock::tryAcquire(at("lock")));
    EXPECT_FALSE(FileLock::tryAcquire(at("missing-folder/lock")));
}

} // namespace
