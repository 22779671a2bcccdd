// Runs of the real `update` program that must leave the installed box as it was: untouched and
// still running, or, when a step after stopping it fails, back in place and running again.
#include "tests/updater/UpdateScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::readWholeFile;
using updatertest::UpdateScenario;

// Matches the manifest each test installs; expectOldBoxKept compares the stored manifest against
// it.
constexpr const char* kOldManifest = "<update><file Ver=\"1.0\" Name=\"nimdesk\"/></update>";

// Produces a manifest with an XML declaration and a single file element as the first child of
// update, so only the attributes differ between cases.
std::string manifestWith(const std::string& attributes)
{
    return "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<update>\n  <file " + attributes + "/>\n</update>\n";
}

// Every test starts with the old program installed at mode 0750, the 1.0 manifest stored and the
// old box running with a known pid.
class KeptBox : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scenario.ready());
        UpdateScenario::writeFile(box(), oldProgram, 0750);
        UpdateScenario::writeFile(scenario.inRun("gengxin.xml"), kOldManifest);
        oldBoxId = scenario.startProgram(box());
        ASSERT_NE(oldBoxId, 0);
        ASSERT_TRUE(UpdateScenario::waitForLines(box() + "-starts.txt", 1));
    }

    std::string box() const { return scenario.inRun("nimdesk"); }

    // The old program and manifest are in place, and nothing a later run could pick up is left.
    void expectOldBoxKept()
    {
        EXPECT_EQ(readWholeFile(box()), oldProgram);
        EXPECT_EQ(fs::status(box()).permissions(), static_cast<fs::perms>(0750));
        EXPECT_EQ(readWholeFile(scenario.inRun("gengxin.xml")), kOldManifest);
        for (const auto& name : scenario.runFiles()) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            EXPECT_EQ(name.find(".previous"), std::string::npos) << name;
        }
    }

    // The very box that ran before is running still.
    void expectOldBoxUntouched()
    {
        expectOldBoxKept();
        EXPECT_EQ(UpdateScenario::runningCopies(box()), std::vector<int> {oldBoxId});
    }

    UpdateScenario scenario;
    std::string oldProgram = UpdateScenario::boxProgram(0);
    std::string newProgram = UpdateScenario::boxProgram(200000);
    int oldBoxId { 0 };
};

TEST_F(KeptBox, FilesThatAreNotTheSignedOneAreNotInstalled)
{
    struct Case {
        const char* what;
        std::string fault;
        bool swapFile; // the server's file is replaced after signing, keeping its size
    } cases[] = {
        {"server announces more than it sends", "wrong_length=5000", false},
        {"server announces less than it sends", "wrong_length=-5000", false},
        {"server refuses the file", "refuse=404", false},
        {"server's file differs from the signed one", "", true},
        {"server's file differs and comes compressed", "gzip=1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the faults of the previous case before publishing again.
        scenario.fault("clear=1");
        // The request count taken here lets 481 show that each of these refusals happens after the
        // program file was requested.
        int requestsBefore = scenario.requestsFor("/update/nimdesk");
        scenario.publish("2.0", newProgram);
        if (c.swapFile) {
            std::string other = newProgram;
            // Flipping the lowest bit of the middle byte keeps the size but changes the digest, so
            // only the content check can refuse the file.
            other[other.size() / 2] ^= 1;
            scenario.publishFile("nimdesk", other);
        }
        if (!c.fault.empty())
            scenario.fault(c.fault);

        auto run = scenario.runUpdater();

        // Exit status 1: a refused download is an error. Unusable manifests, in the next test,
        // exit 0.
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_GT(scenario.requestsFor("/update/nimdesk"), requestsBefore);
        expectOldBoxUntouched();
    }
}

TEST_F(KeptBox, ManifestsThatAreNotManifestsChangeNothing)
{
    // 1 << 20 is 1048576 padding bytes, so the manifest is over a mebibyte while still holding a
    // valid first entry.
    std::string enormous = manifestWith("Ver=\"2.0\" Name=\"nimdesk\" Pad=\"" + std::string(1 << 20, 'x') + "\"");
    struct Case {
        const char* what;
        std::string manifest;
    } cases[] = {
        {"not XML", "this is no manifest <<< >>> \"\n"},
        {"empty", ""},
        {"enormous", enormous},
        {"entry in the second place", "<update><note Text=\"hello\"/><file Ver=\"2.0\" Name=\"nimdesk\"/></update>"},
        {"no version", manifestWith("Name=\"nimdesk\"")},
    };
    // The program file is published once. Only the manifest changes between cases, and it is never
    // requested.
    scenario.publishFile("nimdesk", newProgram);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scenario.publishManifest(c.manifest);

        auto run = scenario.runUpdater();

        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(scenario.requestsFor("/update/nimdesk"), 0);
        expectOldBoxUntouched();
    }
}

TEST_F(KeptBox, AFullDiskEndsTheRunWithoutAFileToInstall)
{
    scenario.publish("2.0", newProgram);

    // Files may not grow past 100 KiB: the download's writes fail as on a full disk.
    auto run = scenario.runUpdater("ulimit -f 100; trap '' XFSZ");

    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("did not complete"), std::string::npos) << run.err;
    expectOldBoxUntouched();
}

TEST_F(KeptBox, AReadOnlyRunDirectoryEndsTheRunCleanly)
{
    scenario.publish("2.0", newProgram);
    std::string dir = scenario.runDirectory();
    // As root only a read-only mount stops writes; it is made in a mount namespace of the run's own.
    auto run = testsupport::runProgram("unshare",
        {"-m", "/bin/bash", "-c", "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && exec \"$0\"",
            scenario.inRun("update"), dir},
        {}, scenario.environment());
    // Without an "update:" line in the error output the updater never ran, so the mount could not
    // be made and the test is skipped.
    if (run.exitStatus != 0 && run.err.find("update:") == std::string::npos)
        GTEST_SKIP() << "cannot make a read-only mount here: " << run.err;

    EXPECT_NE(run.err.find("not writable"), std::string::npos) << run.err;
    expectOldBoxUntouched();
}

TEST_F(KeptBox, AFailureAfterStoppingTheBoxPutsTheOldOneBackAndRunsIt)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"the new program cannot be started", [&] { scenario.publish("2.0", "not a program\n" + std::string(50000, '#')); }},
        {"the manifest cannot be written", [&] {
             scenario.publish("3.0", newProgram);
             fs::remove(scenario.inRun("gengxin.xml"));
             // A directory with an entry in it takes the manifest's place, so the manifest cannot
             // be written.
             fs::create_directories(scenario.inRun("gengxin.xml/blocked"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string startsBefore = readWholeFile(box() + "-starts.txt");
        c.prepare();
        // Empty when the manifest path is a directory, which skips the content check at 564.
        std::string manifestBefore = fs::is_directory(scenario.inRun("gengxin.xml")) ? "" : readWholeFile(scenario.inRun("gengxin.xml"));

        auto run = scenario.runUpdater();

        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_EQ(readWholeFile(box()), oldProgram);
        EXPECT_EQ(fs::status(box()).permissions(), static_cast<fs::perms>(0750));
        if (!manifestBefore.empty()) {
            EXPECT_EQ(readWholeFile(scenario.inRun("gengxin.xml")), manifestBefore);
        }
        // The old box was stopped and is running again.
        std::vector<int> running;
        // Polls for up to 5000 ms in 10 ms steps, since the restarted old box may appear only
        // after the updater has exited.
        for (int waited = 0; waited < 5000 && running.empty(); waited += 10) {
            running = UpdateScenario::runningCopies(box());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(running.size(), 1u);
        EXPECT_NE(running.front(), oldBoxId);
        // Records the restarted box's pid, so the next case compares against this copy rather than
        // the one SetUp started.
        oldBoxId = running.front();
        EXPECT_TRUE(UpdateScenario::waitForLines(box() + "-starts.txt", std::count(startsBefore.begin(), startsBefore.end(), '\n') + 1));
        for (const auto& name : scenario.runFiles())
            EXPECT_EQ(name.find(".previous"), std::string::npos) << name;
    }
}

} // namespace
