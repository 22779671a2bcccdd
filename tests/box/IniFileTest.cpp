/*
 * Tests IniFile against real files in temporary folders, and tests where settings files live. read
 * finds keys as the private-profile routines do: names ignore case, blanks around values are
 * trimmed, one pair of quotes is removed, the first match wins, a repeated section is read too,
 * and anything absent reads as "". write and remove rewrite one key and keep every other line and
 * its line endings. A bad name, an unreadable file or a failed write returns an IniError and
 * leaves the file as it was. chooseSettingsDirectory uses the program folder only when it can be
 * written, and otherwise home + "/nimdesk".
 */
#include "box/settings/IniFile.h"
#include "box/settings/SettingsFiles.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using box::IniError;
using box::IniFile;

namespace {

void writeText(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode writes "\r\n" exactly as given, so tests can check that CRLF files keep their
    // endings.
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::filesystem::path& path)
{
    // Binary mode returns CR bytes unchanged, so expected strings can include "\r\n".
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Root writes through permission bits, so a read-only fixture only means something to others.
bool permissionsBind(const std::filesystem::path& readOnlyFile)
{
    // Append mode opens the file without truncating it, so the probe leaves the content untouched.
    return !std::ofstream(readOnlyFile, std::ios::app);
}

} // namespace

TEST(IniFile, ReadFindsKeysTheWayThePrivateProfileRoutinesDo)
{
    TemporaryDirectory folder;
    const auto path = folder.path() / "config.ini";
    // The same key appears in [other], twice in [Config] and in a later [config], so the order of
    // matching decides each result below.
    writeText(path, "; a comment\r\n[other]\r\nautorun=9\r\n[Config]\r\n  AutoRun =  1  \r\nname=\"quoted value\"\r\n"
                    "autorun=2\r\nempty=\r\n[config]\r\nlater=3\r\nlast=no line break");
    const IniFile ini(path.string());
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"config", "autorun", "1"},        // names ignore case, blanks around values go, first match wins
        {"CONFIG", "name", "quoted value"},// one pair of quotes goes
        {"config", "empty", ""},
        {"config", "later", "3"},          // a repeated section is read too
        {"config", "last", "no line break"},
        {"config", "missing", ""},
        {"nowhere", "autorun", ""},
        {"other", "autorun", "9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.read(c.section, c.key), c.expected) << c.section << "/" << c.key;
    // A file that does not exist reads as empty rather than failing.
    EXPECT_EQ(IniFile((folder.path() / "absent.ini").string()).read("config", "autorun"), "");
}

TEST(IniFile, ReadCutsLongValuesAtTheRoutinesBufferSize)
{
    TemporaryDirectory folder;
    writeText(folder.path() / "a.ini", "[s]\nk=" + std::string(20000, 'x') + "\n");
    // A 20000-character value comes back cut to 10239 characters.
    EXPECT_EQ(IniFile((folder.path() / "a.ini").string()).read("s", "k").size(), 10239u);
}

TEST(IniFile, WriteChangesOneKeyAndKeepsEveryOtherLine)
{
    // Expected results: a new file gets the section and key. An existing key is replaced in place,
    // spelled as passed (AUTORUN). A missing key is added at the end of its section, before the
    // blank line, using the file's CRLF. A missing section goes at the end, after a newline is
    // added to a last line that lacks one. Only the first matching line is replaced, so autorun=7
    // stays and the old " ; old" text is dropped.
    struct Case {
        const char* before; // nullptr: no file
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {nullptr, "config", "autorun", "[config]\nautorun=1\n"},
        {"[config]\nautorun=0\nmessage=0\n", "config", "AUTORUN", "[config]\nAUTORUN=1\nmessage=0\n"},
        {"[config]\r\nmessage=0\r\n\r\n[x]\r\na=b\r\n", "Config", "autorun", "[config]\r\nmessage=0\r\nautorun=1\r\n\r\n[x]\r\na=b\r\n"},
        {"; keep me\n[x]\na=b", "config", "autorun", "; keep me\n[x]\na=b\n[config]\nautorun=1\n"},
        {"[config]\nmessage=0", "config", "autorun", "[config]\nmessage=0\nautorun=1\n"},
        {"[config]\n  autorun = 0 ; old\nautorun=7\n", "config", "autorun", "[config]\nautorun=1\nautorun=7\n"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's file from affecting the next.
        TemporaryDirectory folder;
        const auto path = folder.path() / "config.ini";
        if (c.before)
            writeText(path, c.before);
        EXPECT_TRUE(IniFile(path.string()).write(c.section, c.key, "1")) << c.expected;
        EXPECT_EQ(readText(path), c.expected);
        EXPECT_EQ(IniFile(path.string()).read(c.section, c.key), "1");
    }
}

TEST(IniFile, RemoveDeletesEveryLineOfTheKeyInItsSectionOnly)
{
    // remove drops every line of the key in [config], whatever its case or padding, and keeps the
    // same key under [x]. An absent key leaves the file unchanged. Every case, including no file,
    // reports success.
    struct Case {
        const char* before; // nullptr: no file
        const char* expected;
    } cases[] = {
        {"[config]\nuid=7\nsina_token=t\nsina_secret=s\n", "[config]\nuid=7\nsina_secret=s\n"},
        {"[x]\nsina_token=keep\n[CONFIG]\r\n SINA_TOKEN = t\r\nsina_token=u", "[x]\nsina_token=keep\n[CONFIG]\r\n"},
        {"[config]\nuid=7\n", "[config]\nuid=7\n"},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TemporaryDirectory folder;
        const auto path = folder.path() / "user.ini";
        if (c.before)
            writeText(path, c.before);
        EXPECT_TRUE(IniFile(path.string()).remove("config", "sina_token")) << (c.before ? c.before : "no file");
        if (c.expected)
            EXPECT_EQ(readText(path), c.expected);
        else
            EXPECT_FALSE(std::filesystem::exists(path)) << "nothing to remove creates no file";
    }
}

TEST(IniFile, WriteRefusesWhatWouldBreakTheFileAndChangesNothing)
{
    TemporaryDirectory folder;
    const auto path = folder.path() / "config.ini";
    writeText(path, "[config]\nautorun=0\n");
    const IniFile ini(path.string());
    // A newline in a value, '=' in a key, ']' in a section and an empty key could each corrupt the
    // file's structure, so all are refused before anything is written.
    EXPECT_EQ(ini.write("config", "autorun", "1\n[config]\nautorun=0").error, IniError::BadName);
    EXPECT_EQ(ini.write("config", "auto=run", "1").error, IniError::BadName);
    EXPECT_EQ(ini.write("con]fig", "autorun", "1").error, IniError::BadName);
    EXPECT_EQ(ini.write("config", "", "1").error, IniError::BadName);
    EXPECT_EQ(readText(path), "[config]\nautorun=0\n");
}

TEST(IniFile, UnreadableOrUnwritableFilesLoseNothing)
{
    TemporaryDirectory folder;
    // A folder where the file should be cannot be read, and must not be replaced.
    std::filesystem::create_directories(folder.path() / "config.ini" / "inside");
    const IniFile unreadable((folder.path() / "config.ini").string());
    EXPECT_EQ(unreadable.read("config", "autorun"), "");
    // The unreadable path is refused as Unreadable rather than overwritten, and the folder stays.
    EXPECT_EQ(unreadable.write("config", "autorun", "1").error, IniError::Unreadable);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "config.ini" / "inside"));

    // A settings folder that cannot be created.
    writeText(folder.path() / "blocker", "not a folder");
    const IniFile unwritable((folder.path() / "blocker" / "config.ini").string());
    // The parent path is a regular file, so the settings folder cannot be created and the write
    // reports WriteFailed.
    EXPECT_EQ(unwritable.write("config", "autorun", "1").error, IniError::WriteFailed);
    EXPECT_EQ(readText(folder.path() / "blocker"), "not a folder");
}

TEST(IniFile, ReadOnlyFileAndFolderKeepTheirContent)
{
    TemporaryDirectory folder;
    const auto path = folder.path() / "config.ini";
    writeText(path, "[config]\nautorun=0\n");
    // A read-only file in a folder without write permission blocks both an in-place rewrite and a
    // new file beside it.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (!permissionsBind(path)) {
        // Write permission is restored before skipping so the temporary folder can still be
        // deleted.
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permission bits do not bind this user";
    }
    EXPECT_EQ(IniFile(path.string()).write("config", "autorun", "1").error, IniError::WriteFailed);
    EXPECT_EQ(IniFile(path.string()).read("config", "autorun"), "0");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    // Only config.ini remains, so the failed write left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";
}

TEST(SettingsFiles, LiveBesideTheProgramOnlyWhenThatFolderIsWritable)
{
    TemporaryDirectory folder;
    const std::string home = (folder.path() / "home").string();
    // A writable program folder is used as it is; a missing folder, a regular file or an empty
    // path all fall back to home + "/nimdesk".
    EXPECT_EQ(box::chooseSettingsDirectory(folder.path().string(), home), folder.path().string());
    EXPECT_EQ(box::chooseSettingsDirectory((folder.path() / "missing").string(), home), home + "/nimdesk");
    writeText(folder.path() / "file", "");
    EXPECT_EQ(box::chooseSettingsDirectory((folder.path() / "file").string(), home), home + "/nimdesk");
    EXPECT_EQ(box::chooseSettingsDirectory("", home), home + "/nimdesk");
}
