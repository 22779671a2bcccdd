// The box's start-up check starts the updater beside it exactly when the published version differs
// and the vendor's release statement for it verifies.
#include "box/UpdateCheck.h"
#include "tests/updater/UpdateScenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using updatertest::UpdateScenario;

TEST(BoxUpdateCheck, StartsTheUpdaterOnlyForADifferentVersionTheVendorSigned)
{
    UpdateScenario scenario;
    ASSERT_TRUE(scenario.ready());
    scenario.publishFile("nimdesk", UpdateScenario::boxProgram(1000));
    const std::string signed10a = scenario.signedManifest("1.0a", "nimdesk");
    struct Case {
        const char* what;
        const char* localVersion; // nullptr: no local manifest
        std::string remoteManifest;
        bool started;
    } cases[] = {
        {"same version", "1.0", scenario.signedManifest("1.0", "nimdesk"), false},
        {"newer version", "1.0", signed10a, true},
        {"older version", "1.0", scenario.signedManifest("0.9", "nimdesk"), true},
        {"letter case differs", "1.0A", signed10a, true},
        {"no local manifest", nullptr, signed10a, true},
        {"unsigned", "1.0", "<u><f Ver=\"1.0a\" Name=\"nimdesk\"/></u>", false},
        {"expired", "1.0", scenario.signedManifest("1.0a", "nimdesk", {"--expires", "1000000000"}), false},
        {"another file named", "1.0", scenario.signedManifest("1.0a", "update"), false},
        {"published entry without version", "1.0", "<u><f Name=\"nimdesk\"/></u>", false},
        {"published manifest not XML", "1.0", "<<<", false},
    };
    // The check runs in this process and reads the release key from its environment.
    setenv("NIMDESK_UPDATE_PUBKEY", scenario.publicKey().c_str(), 1);
    // The updater is a fake that records its start beside itself.
    std::string updater = scenario.inRun("update");
    fs::remove(updater);
    UpdateScenario::writeFile(updater, UpdateScenario::boxProgram(0), 0755);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(scenario.inRun("gengxin.xml"));
        if (c.localVersion)
            UpdateScenario::writeFile(scenario.inRun("gengxin.xml"), std::string("<u><f Ver=\"") + c.localVersion + "\" Name=\"nimdesk\"/></u>");
        scenario.publishManifest(c.remoteManifest);
        fs::remove(updater + "-starts.txt");

        EXPECT_EQ(box::checkForUpdateIn(scenario.runDirectory(), scenario.updateBase()), c.started);
        EXPECT_EQ(UpdateScenario::waitForFile(updater + "-starts.txt", c.started ? 5000 : 200), c.started);
    }
    unsetenv("NIMDESK_UPDATE_PUBKEY");
}

TEST(BoxUpdateCheck, NothingHappensWithoutServerKeyOrUpdater)
{
    UpdateScenario scenario;
    ASSERT_TRUE(scenario.ready());
    scenario.publishFile("nimdesk", UpdateScenario::boxProgram(1000));
    scenario.publishManifest(scenario.signedManifest("2.0", "nimdesk"));
    // No release key (the built-in default): nothing is trusted.
    EXPECT_FALSE(box::checkForUpdateIn(scenario.runDirectory(), scenario.updateBase()));
    setenv("NIMDESK_UPDATE_PUBKEY", scenario.publicKey().c_str(), 1);
    EXPECT_FALSE(box::checkForUpdateIn(scenario.runDirectory(), "http://127.0.0.1:1/update/"));
    fs::remove(scenario.inRun("update"));
    EXPECT_FALSE(box::checkForUpdateIn(scenario.runDirectory(), scenario.updateBase()));
    unsetenv("NIMDESK_UPDATE_PUBKEY");
}

} // namespace
