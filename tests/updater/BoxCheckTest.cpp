// The box's start-up check starts the updater beside it exactly when the published version differs.
#include "box/UpdateCheck.h"
#include "tests/updater/UpdateScenario.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using updatertest::UpdateScenario;

TEST(BoxUpdateCheck, StartsTheUpdaterOnlyWhenTheVersionsDiffer)
{
    struct Case {
        const char* what;
        const char* localVersion; // nullptr: no local manifest
        const char* remoteManifest;
        bool started;
    } cases[] = {
        {"same version", "1.0", "<u><f Ver=\"1.0\" Name=\"nimdesk\"/></u>", false},
        {"newer version", "1.0", "<u><f Ver=\"1.0a\" Name=\"nimdesk\"/></u>", true},
        {"older version", "1.0", "<u><f Ver=\"0.9\" Name=\"nimdesk\"/></u>", true},
        {"letter case differs", "1.0A", "<u><f Ver=\"1.0a\" Name=\"nimdesk\"/></u>", true},
        {"no local manifest", nullptr, "<u><f Ver=\"1.0\" Name=\"nimdesk\"/></u>", true},
        {"published entry without version", "1.0", "<u><f Name=\"nimdesk\"/></u>", false},
        {"published manifest not XML", "1.0", "<<<", false},
    };
    UpdateScenario scenario;
    ASSERT_TRUE(scenario.ready());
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
}

TEST(BoxUpdateCheck, NothingHappensWithoutServerOrUpdater)
{
    UpdateScenario scenario;
    ASSERT_TRUE(scenario.ready());
    scenario.publishManifest("<u><f Ver=\"2.0\" Name=\"nimdesk\"/></u>");
    EXPECT_FALSE(box::checkForUpdateIn(scenario.runDirectory(), "http://127.0.0.1:1/update/"));
    fs::remove(scenario.inRun("update"));
    EXPECT_FALSE(box::checkForUpdateIn(scenario.runDirectory(), scenario.updateBase()));
}

} // namespace
