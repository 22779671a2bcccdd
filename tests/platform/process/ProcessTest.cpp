// The process list, starting detached programs and ending them, with real processes.
#include "platform/process/ProcessList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace platform::process;

// Matches on the exact executable path, so only copies of the program under test are found, never
// other processes.
std::vector<ProcessInfo> copiesOf(const std::string& program)
{
    std::vector<ProcessInfo> found;
    for (const auto& process : listProcesses()) {
        if (process.executablePath == program)
            found.push_back(process);
    }
    return found;
}

// Polls every 10 ms for up to 5000 ms of summed sleeps, which is 500 tries; time spent inside the
// condition is not counted.
bool waitUntil(const std::function<bool()>& condition)
{
    for (int waited = 0; waited < 5000; waited += 10) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class ProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pid in the folder name keeps concurrent runs apart, and the private copy of sleep
        // gives processes whose path matches nothing else on the system.
        m_folder = fs::temp_directory_path() / ("process-test-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        m_sleeper = (m_folder / "sleeper").string();
        fs::copy_file("/bin/sleep", m_sleeper);
    }
    void TearDown() override
    {
        // Ends any sleeper a test left running before its folder is removed.
        for (const auto& copy : copiesOf(m_sleeper))
            terminateProcess(copy.id);
        fs::remove_all(m_folder);
    }

    fs::path m_folder;
    std::string m_sleeper;
};

TEST_F(ProcessTest, ListsThisProcessWithItsExecutableAndUser)
{
    auto processes = listProcesses();
    auto self = std::find_if(processes.begin(), processes.end(), [](const ProcessInfo& p) { return p.id == currentProcessId(); });
    ASSERT_NE(self, processes.end());
    EXPECT_EQ(self->executableName, "platform_process_tests");
    EXPECT_EQ(fs::path(self->executablePath).filename(), "platform_process_tests");
    EXPECT_EQ(self->userId, currentUserId());
}

TEST_F(ProcessTest, StartsDetachedProgramsAndEndsThemById)
{
    ASSERT_TRUE(startProgram(m_sleeper, {"30"}));
    ASSERT_TRUE(startProgram(m_sleeper, {"30"}));
    // Starting is detached, so the copies may show up in the list only later; the test waits for
    // both.
    ASSERT_TRUE(waitUntil([&] { return copiesOf(m_sleeper).size() == 2; }));
    for (const auto& copy : copiesOf(m_sleeper)) {
        EXPECT_EQ(copy.executableName, "sleeper");
        EXPECT_TRUE(terminateProcess(copy.id));
    }
    // Ended and collected: no zombie stays listed.
    EXPECT_TRUE(waitUntil([&] { return copiesOf(m_sleeper).empty(); }));
    // Id 0 names no process this call will end.
    EXPECT_FALSE(terminateProcess(0));
}

TEST_F(ProcessTest, ProgramsThatCannotRunAreReported)
{
    std::string text = (m_folder / "text").string();
    std::ofstream(text) << "no program\n";
    // The text file is made executable, so its start fails because of its content, not its
    // permissions.
    fs::permissions(text, fs::perms::owner_all);
    EXPECT_FALSE(startProgram((m_folder / "missing").string()));
    EXPECT_FALSE(startProgram(text));
    // With only the read bit left, the copied sleeper can no longer be started.
    fs::permissions(m_sleeper, fs::perms::owner_read);
    EXPECT_FALSE(startProgram(m_sleeper, {"1"}));
}

TEST_F(ProcessTest, AReplacedExecutableKeepsItsPathInTheList)
{
    ASSERT_TRUE(startProgram(m_sleeper, {"30"}));
    ASSERT_TRUE(waitUntil([&] { return copiesOf(m_sleeper).size() == 1; }));
    std::string replacement = (m_folder / "replacement").string();
    fs::copy_file("/bin/true", replacement);
    // The rename replaces the file on disk while the sleeper runs, yet the list still finds the
    // process under its original path.
    fs::rename(replacement, m_sleeper);
    EXPECT_EQ(copiesOf(m_sleeper).size(), 1u);
}

TEST_F(ProcessTest, EndProcessAsksFirstThenForcesAndLeavesAnotherProcessAlone)
{
    // A private copy of bash lets copiesOf find only the scripts started here.
    std::string shell = (m_folder / "shell").string();
    fs::copy_file("/bin/bash", shell);
    std::string asked = (m_folder / "asked").string();
    struct Case {
        const char* what;
        std::string script;
        bool askedFile; // the process saw the request to end
    } cases[] = {
        {"ends when asked", "trap 'echo asked > " + asked + "; exit 0' TERM; while :; do sleep 0.05; done", true},
        {"ignores the request", "trap '' TERM; while :; do sleep 0.05; done", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(asked);
        ASSERT_TRUE(startProgram(shell, {"-c", c.script}));
        ASSERT_TRUE(waitUntil([&] { return copiesOf(shell).size() == 1; }));
        // Give the shell time to set its trap.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ProcessInfo running = copiesOf(shell).front();

        // Both scripts end within the call, so it returns true either way; only the file written
        // by the trap tells whether the process saw the request.
        EXPECT_TRUE(endProcess(running, 300));
        EXPECT_EQ(fs::exists(asked), c.askedFile);
        EXPECT_TRUE(waitUntil([&] { return copiesOf(shell).empty(); }));
        EXPECT_FALSE(endProcess(running, 300)); // gone: nothing left to end
    }

    // A listing that no longer describes the process behind the id (the id was reused).
    ASSERT_TRUE(startProgram(m_sleeper, {"30"}));
    ASSERT_TRUE(waitUntil([&] { return copiesOf(m_sleeper).size() == 1; }));
    ProcessInfo stale = copiesOf(m_sleeper).front();
    // Only the path is changed, so the id still names a live sleeper that the listing no longer
    // describes; endProcess refuses and the sleeper keeps running.
    stale.executablePath = shell;
    EXPECT_FALSE(endProcess(stale, 100));
    EXPECT_EQ(copiesOf(m_sleeper).size(), 1u);
}

} // namespace
