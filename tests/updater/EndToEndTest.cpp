// The real `update` program in a temporary run directory against the stand-in update directory,
// with real box processes: installs, resumed downloads, and every way an install must not happen.
#include "platform/files/FileLock.h"
#include "tests/updater/UpdateScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::readWholeFile;
using updatertest::UpdateScenario;

// The installed manifest at version 1.0. Since any difference of version strings asks for an
// update, publishing "2.0" or "3.0" installs, while publishing "1.0" must change nothing.
constexpr const char* kOldManifest = "<update><file Ver=\"1.0\" Name=\"nimdesk\"/></update>";

// Keeps all twelve permission bits (mask 07777), so setuid, setgid and sticky bits would also
// count in a comparison. If stat fails, the zero-initialised struct makes a missing file read as
// mode 0.
unsigned modeOf(const std::string& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// The fake box appends one pid line ending in a newline for each start, so the newline count
// equals the number of recorded starts.
int lineCount(const std::string& path)
{
    std::string text = readWholeFile(path);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Each test gets its own scenario. SetUp aborts the test when the scenario could not be prepared,
// so later steps never run against a half-built run directory.
class UpdaterRun : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scenario.ready()); }

    // The installed old box, running unless told otherwise, with its manifest.
    void installOldBox(bool running = true)
    {
        // Mode 0750 rather than the usual 0755 lets the install tests tell whether the updater
        // kept the old file's mode or applied its own.
        UpdateScenario::writeFile(box(), oldProgram, 0750);
        UpdateScenario::writeFile(scenario.inRun("gengxin.xml"), kOldManifest);
        if (running) {
            // Waiting for the first line of the starts log makes sure the old box is really
            // running before the updater looks for it. Later tests then expect two lines: this
            // start and the new box's start.
            oldBoxId = scenario.startProgram(box());
            ASSERT_NE(oldBoxId, 0);
            ASSERT_TRUE(UpdateScenario::waitForLines(starts(), 1));
        }
    }

    // The box the updater started (or restarted) has recorded its start.
    bool boxStarts(int count) { return UpdateScenario::waitForLines(starts(), count); }

    // A name holding ".tmp", ".previous" or ".new-" would be a partial download, a kept copy of
    // the old program or an unfinished replacement left in the run directory.
    void expectNoLeftovers()
    {
        for (const auto& name : scenario.runFiles()) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            EXPECT_EQ(name.find(".previous"), std::string::npos) << name;
            EXPECT_EQ(name.find(".new-"), std::string::npos) << name;
        }
    }

    std::string box() const { return scenario.inRun("nimdesk"); }
    std::string starts() const { return scenario.inRun("nimdesk-starts.txt"); }

    UpdateScenario scenario;
    std::string oldProgram = UpdateScenario::boxProgram(0);
    // The cut-transfer test expects four cuts of 70000 bytes and then a fifth request, so this
    // program must be longer than 280000 bytes.
    std::string newProgram = UpdateScenario::boxProgram(300000);
    // Stays 0 when the test installs a box that is not started.
    int oldBoxId { 0 };
};

TEST_F(UpdaterRun, InstallStopsOnlyThisBoxReplacesItRecordsTheManifestAndStartsTheNewOne)
{
    installOldBox();
    // A copy with the same file name in another directory. It must still run afterwards with the
    // same pid, which shows the updater stops only the process started from the run directory's
    // path.
    std::string stranger = scenario.elsewhere() + "/nimdesk";
    UpdateScenario::writeFile(stranger, oldProgram, 0755);
    int strangerId = scenario.startProgram(stranger);
    std::string manifest = scenario.publish("2.0", newProgram);

    auto run = scenario.runUpdater();

    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // "100%" in the error output shows the progress display reached the end of the download.
    EXPECT_NE(run.err.find("100%"), std::string::npos) << run.err;
    EXPECT_EQ(readWholeFile(box()), newProgram);
    EXPECT_EQ(modeOf(box()), 0750u);
    EXPECT_EQ(readWholeFile(scenario.inRun("gengxin.xml")), manifest);
    // Two start lines: the old box started by the fixture and the new box started by the updater.
    ASSERT_TRUE(boxStarts(2));
    auto running = UpdateScenario::runningCopies(box());
    ASSERT_EQ(running.size(), 1u);
    // The one running copy has a pid other than the old box's, so the old box was stopped rather
    // than left running beside the new one.
    EXPECT_NE(running.front(), oldBoxId);
    EXPECT_EQ(UpdateScenario::runningCopies(stranger), std::vector<int> {strangerId});
    expectNoLeftovers();
}

TEST_F(UpdaterRun, CutTransfersResumeFromTheTemporaryFileUntilComplete)
{
    installOldBox();
    scenario.publish("2.0", newProgram);
    // The first four transfers are each cut after 70000 bytes. The resumed requests therefore
    // start at 70000, 140000, 210000 and 280000, and a fifth request (185) finishes the file.
    scenario.fault("cut_after=70000&times=4");

    auto run = scenario.runUpdater();

    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(readWholeFile(box()), newProgram);
    std::string log = scenario.requestLog();
    for (const char* range : {"bytes=70000-", "bytes=140000-", "bytes=210000-", "bytes=280000-"})
        EXPECT_NE(log.find(std::string("\"range\": \"") + range + "\""), std::string::npos) << range << " in " << log;
    EXPECT_EQ(scenario.requestsFor("/update/nimdesk"), 5);
    EXPECT_TRUE(boxStarts(2));
}

TEST_F(UpdaterRun, InstallsWhenTheBoxIsNotRunningOrNotInstalled)
{
    // One pass replaces an installed, stopped box. The other installs into a run directory with
    // neither program nor manifest. Files from the previous pass are removed first.
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "box installed, not running" : "no box installed");
        fs::remove(box());
        fs::remove(starts());
        fs::remove(scenario.inRun("gengxin.xml"));
        if (installed)
            installOldBox(false);
        scenario.publish(installed ? "2.0" : "3.0", newProgram);

        auto run = scenario.runUpdater();

        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(readWholeFile(box()), newProgram);
        // With an installed file its 0750 is kept. With no file before, the new program gets 0755.
        EXPECT_EQ(modeOf(box()), installed ? 0750u : 0755u);
        EXPECT_TRUE(boxStarts(1));
        expectNoLeftovers();
        // The boxes started in this pass are killed, so the next pass and the running-copies
        // checks begin with no box running.
        for (int id : UpdateScenario::runningCopies(box()))
            kill(id, SIGKILL);
    }
}

TEST_F(UpdaterRun, TheWindowedFormInstallsOnADisplay)
{
    const char* display = std::getenv("DISPLAY");
    // Skipped when DISPLAY is unset or empty, because the windowed form needs an X display.
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    installOldBox();
    scenario.publish("2.0", newProgram);

    auto run = scenario.runUpdaterOnDisplay();

    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The windowed form's success message must reach the error output.
    EXPECT_NE(run.err.find("升级成功，即将重新启动Nimbo盒子 ^_^"), std::string::npos) << run.err;
    EXPECT_TRUE(readWholeFile(box()) == newProgram);
    EXPECT_TRUE(boxStarts(2));
}

TEST_F(UpdaterRun, DoesNothingWhenThePublishedVersionIsInstalled)
{
    installOldBox();
    scenario.publish("1.0", newProgram);

    auto run = scenario.runUpdater();

    EXPECT_EQ(run.exitStatus, 0);
    // No request for the program file at all: the version comparison ends the run before any
    // download.
    EXPECT_EQ(scenario.requestsFor("/update/nimdesk"), 0);
    EXPECT_EQ(readWholeFile(box()), oldProgram);
    // The same pid is still the only copy running, so the box was neither stopped nor restarted.
    EXPECT_EQ(UpdateScenario::runningCopies(box()), std::vector<int> {oldBoxId});
}

TEST_F(UpdaterRun, ASecondUpdaterLeavesAtOnceAndTwoTogetherInstallOnce)
{
    scenario.publish("2.0", newProgram);
    {
        // While this lock is held, the updater exits 0 without even fetching the manifest (249).
        // The block ends the lock holder's lifetime before the concurrent runs below.
        auto held = platform::files::FileLock::tryAcquire(scenario.inRun("update.lock"));
        ASSERT_TRUE(held);
        auto run = scenario.runUpdater();
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(scenario.requestsFor("/update/gengxin.xml"), 0);
        EXPECT_FALSE(fs::exists(box()));
    }
    testsupport::ProgramOutcome first, second;
    // Two updaters start at once. Both must exit 0, yet only one request for the program file is
    // made (260) and only one box is started.
    std::thread other([&] { second = scenario.runUpdater(); });
    first = scenario.runUpdater();
    other.join();

    EXPECT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_EQ(second.exitStatus, 0) << second.err;
    EXPECT_EQ(readWholeFile(box()), newProgram);
    EXPECT_EQ(scenario.requestsFor("/update/nimdesk"), 1);
    EXPECT_TRUE(boxStarts(1));
    // The 200 ms wait gives a second start by the other updater time to appear in the log before
    // the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(lineCount(starts()), 1);
}

} // namespace
