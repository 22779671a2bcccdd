/*
 * Checks StartAtLogin, which writes, replaces and deletes autostart .desktop entries in a folder.
 * Each written entry is read back through GIO's desktop-entry parser and shell splitting, to
 * confirm the desktop would run exactly the program path as one argument. Paths with spaces,
 * quotes, $, backslashes, backticks or non-ASCII names must survive this. Unsafe entry names,
 * missing programs, and paths holding a newline or "%" must write nothing.
 */
#include "platform/desktop/StartAtLogin.h"
#include "tests/support/TemporaryDirectory.h"

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

using platform::desktop::StartAtLogin;

namespace {

// Creates the parent folders and a stub script that is executable. It returns the path so a call
// can be passed straight to add.
std::filesystem::path makeProgram(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// What the desktop's own launcher would run for the entry: its command line split into arguments.
std::string launchedExecutable(const std::filesystem::path& entry)
{
    // The unique_ptr releases the app info with g_object_unref on every return path.
    std::unique_ptr<GDesktopAppInfo, decltype(&g_object_unref)> info(
        g_desktop_app_info_new_from_filename(entry.c_str()), g_object_unref);
    if (!info)
        return "<unreadable entry>";
    const char* commandLine = g_app_info_get_commandline(G_APP_INFO(info.get()));
    if (!commandLine)
        return "<no command line>";
    gchar** argv = nullptr;
    // Splits the command line the way a shell would; the resulting argv is freed with g_strfreev
    // below.
    if (!g_shell_parse_argv(commandLine, nullptr, &argv, nullptr))
        return "<unparsable command line>";
    std::string first = argv[0];
    // The first word is copied before argv is freed; only a command line of one word counts as a
    // match.
    const bool single = argv[1] == nullptr;
    g_strfreev(argv);
    return single ? first : "<more than one argument>";
}

} // namespace

TEST(StartAtLogin, AddWritesAnEntryThatStartsTheProgramWhateverItsPathHolds)
{
    const char* oddNames[] = { "nimdesk", "with space", "quote\"mark", "dollar$HOME", "back\\slash",
        "tick`cmd`", "盒子" };
    for (const char* oddName : oddNames) {
        // A fresh home for each name keeps entries from earlier names from affecting the next.
        TemporaryDirectory home;
        const StartAtLogin entries(home.path() / "autostart");
        const auto program = makeProgram(home.path() / oddName / "nimdesk");
        ASSERT_TRUE(entries.add("nimdesk", program)) << oddName;
        EXPECT_TRUE(entries.contains("nimdesk"));
        EXPECT_EQ(entries.entryPath("nimdesk"), home.path() / "autostart" / "nimdesk.desktop");
        EXPECT_EQ(launchedExecutable(entries.entryPath("nimdesk")), program.string()) << oddName;
    }
}

TEST(StartAtLogin, AddWritesNothingForAMissingProgramOrAnUnsafeName)
{
    TemporaryDirectory home;
    const StartAtLogin entries(home.path() / "autostart");
    const auto program = makeProgram(home.path() / "nimdesk");
    // A file that does not exist and a directory are both refused as programs.
    EXPECT_FALSE(entries.add("nimdesk", home.path() / "nimdesk.exe"));
    EXPECT_FALSE(entries.add("nimdesk", home.path()));
    // Names that climb out of the folder, and the empty name, are refused.
    EXPECT_FALSE(entries.add("../nimdesk", program));
    EXPECT_FALSE(entries.add("", program));
    EXPECT_FALSE(entries.add("nimdesk", makeProgram(home.path() / "line\nbreak" / "nimdesk")));
    // In an Exec line "%" starts a field code, and a newline would end the entry, so both paths
    // are refused.
    EXPECT_FALSE(entries.add("nimdesk", makeProgram(home.path() / "per%cent" / "nimdesk")));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "autostart" / "nimdesk.desktop"));
    // Nothing is written in the autostart folder or beside it, where "../nimdesk" would have
    // landed.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "nimdesk.desktop"));
}

TEST(StartAtLogin, AddReplacesAndRemoveDeletesEvenWhenAbsent)
{
    TemporaryDirectory home;
    const StartAtLogin entries(home.path() / "autostart");
    ASSERT_TRUE(entries.add("nimdesk", makeProgram(home.path() / "old" / "nimdesk")));
    const auto program = makeProgram(home.path() / "new" / "nimdesk");
    ASSERT_TRUE(entries.add("nimdesk", program));
    EXPECT_EQ(launchedExecutable(entries.entryPath("nimdesk")), program.string());
    // The second add replaced the first entry, so the folder holds exactly one file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / "autostart"), {}), 1);

    EXPECT_TRUE(entries.remove("nimdesk"));
    EXPECT_FALSE(entries.contains("nimdesk"));
    // Removing an entry that is already gone succeeds; a name that climbs out of the folder fails.
    EXPECT_TRUE(entries.remove("nimdesk"));
    EXPECT_FALSE(entries.remove("../autostart"));
}

TEST(StartAtLogin, CurrentUserFolderFollowsTheConfigHome)
{
    TemporaryDirectory home;
    // An empty value counts as unset, so on restore a variable that was set to empty ends up
    // unset.
    const std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    // forCurrentUser places entries under XDG_CONFIG_HOME/autostart.
    EXPECT_EQ(StartAtLogin::forCurrentUser().entryPath("nimdesk"), home.path() / "autostart" / "nimdesk.desktop");
    if (saved.empty())
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}
