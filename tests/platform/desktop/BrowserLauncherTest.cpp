/*
 * Checks that openInBrowser passes on only what isWebAddress accepts, and that it then starts the
 * desktop's default handler for the scheme. The fixture builds a private XDG tree in a temporary
 * directory, holding a fake browser script registered for http. It points the four XDG variables
 * at that tree for the suite and restores their old values afterwards. The script drops the
 * address into opened.txt by renaming, so waitForOpenedAddress can poll for the file and read it
 * whole.
 */
#include "platform/desktop/BrowserLauncher.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

using platform::desktop::BrowserError;
using platform::desktop::isWebAddress;
using platform::desktop::openInBrowser;

// The cases show that the scheme is matched without regard to case and must be followed by
// something after "//". Other schemes, paths, leading characters, embedded newlines and empty text
// are refused.
TEST(BrowserLauncher, OnlyWebAddressesLeaveTheProgram)
{
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        { "http://example.test/page?q=1", true },
        { "HTTPS://example.test/", true },
        { "http://", false },
        { "file:///etc/passwd", false },
        { "file:///tmp/http://x", false },
        { "javascript:alert(1)", false },
        { "-http://x", false },
        { "/usr/bin/xterm", false },
        { "http://example.test/\nsecond", false },
        { "", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWebAddress(c.address), c.accepted) << c.address;
        if (!c.accepted) {
            // A refused address must fail with NotWebAddress, before any handler is looked up.
            EXPECT_EQ(openInBrowser(c.address).error, BrowserError::NotWebAddress) << c.address;
        }
    }
}

// The default browser is whatever the desktop's handler table names: here a script that writes
// down the address it was given, registered for http only.
class BrowserLauncherWithHandler : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Allocated on the heap so that it lives for the whole suite; TearDownTestSuite deletes
        // it.
        s_home = new TemporaryDirectory;
        const auto& root = s_home->path();
        std::filesystem::create_directories(root / "data" / "applications");
        std::filesystem::create_directories(root / "config");
        const auto script = root / "fake-browser";
        // printf '%s' "$1" writes the argument exactly, with no added newline. It writes to a
        // ".part" file first and then moves it into place, so opened.txt never appears half
        // written.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (root / "opened.txt").string() << ".part\" && mv \""
                              << (root / "opened.txt").string() << ".part\" \"" << (root / "opened.txt").string() << "\"\n";
        // owner_all gives the owner read, write and execute, which the handler needs to be
        // started.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // %u in Exec hands the address over as a single argument. MimeType registers the script
        // for http only.
        std::ofstream(root / "data" / "applications" / "fake-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Fake\nExec=" << script.string()
            << " %u\nMimeType=x-scheme-handler/http;\n";
        // mimeapps.list makes the script the default for http, which is how openInBrowser finds
        // it.
        std::ofstream(root / "config" / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n";
        // The system's handlers stay out of sight; its type database (which picture decoding also
        // reads) stays in.
        std::filesystem::create_directories(root / "system");
        std::error_code ignored;
        // Any error is ignored, such as a missing /usr/share/mime, and setup carries on.
        std::filesystem::create_directory_symlink("/usr/share/mime", root / "system" / "mime", ignored);
        // Saves each variable's previous value, or nullopt when it was unset, in kVariables order
        // so that teardown can restore it by index.
        for (const char* name : kVariables)
            s_saved.emplace_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root / "system").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "none").c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        // An unset variable is unset again rather than being set to empty.
        for (size_t i = 0; i < s_saved.size(); ++i) {
            if (s_saved[i])
                ::setenv(kVariables[i], s_saved[i]->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
        s_saved.clear();
        delete s_home;
        s_home = nullptr;
    }

    // Polls up to 100 × 50 ms, about 5 s, for the file. If it never appears, the read gives an
    // empty string and the comparison fails.
    static std::string waitForOpenedAddress()
    {
        const auto file = s_home->path() / "opened.txt";
        for (int i = 0; i < 100 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    static constexpr const char* kVariables[] = { "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS" };
    static inline TemporaryDirectory* s_home = nullptr;
    static inline std::vector<std::optional<std::string>> s_saved;
};

TEST_F(BrowserLauncherWithHandler, StartsTheHandlerWithTheAddressAndReportsAMissingOne)
{
    // The & and the $( ) must reach the handler unchanged, as part of the single argument.
    const std::string address = "http://127.0.0.1:9/page?a=1&b=$(touch x)";
    const auto opened = openInBrowser(address);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_EQ(waitForOpenedAddress(), address);

    // Only http has a handler, so the https address fails with LaunchFailed and a message.
    const auto missing = openInBrowser("https://127.0.0.1:9/");
    EXPECT_EQ(missing.error, BrowserError::LaunchFailed);
    EXPECT_FALSE(missing.message.empty());
}
