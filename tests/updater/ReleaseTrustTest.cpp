// The real `update` program against manifests changed on their way: whatever is not the vendor's
// current signed statement for the box program is refused before a byte of a program file is
// fetched. A rollback the vendor signs afresh is installed; an expired statement replayed is not.
#include "tests/updater/UpdateScenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>
#include <thread>

namespace {

using testsupport::readWholeFile;
using updatertest::UpdateScenario;

// Where the value of ` attribute="..."` lies in `manifest`: its first byte and its length.
std::pair<size_t, size_t> valueSpan(const std::string& manifest, const std::string& attribute)
{
    // A leading space and `="` in the search keep a name from matching inside a longer one. Adding
    // the name's length plus 3 (space, '=', '"') gives the value's first byte: for ` Ver="2.0"` it
    // points at '2' with length 3. Only the first occurrence counts.
    size_t start = manifest.find(" " + attribute + "=\"");
    if (start == std::string::npos)
        return {std::string::npos, 0};
    start += attribute.size() + 3;
    return {start, manifest.find('"', start) - start};
}

// `manifest` with the value of `attribute` replaced by `value` (the attribute dropped when empty).
std::string withAttribute(std::string manifest, const std::string& attribute, const std::string& value)
{
    auto [start, length] = valueSpan(manifest, attribute);
    if (start == std::string::npos)
        return manifest;
    // The erase starts at the space before the name and spans the name, value and four separators
    // (space, '=' and both quotes), removing the whole attribute.
    if (value.empty())
        return manifest.erase(start - attribute.size() - 3, length + attribute.size() + 4);
    return manifest.replace(start, length, value);
}

std::string attributeOf(const std::string& manifest, const std::string& attribute)
{
    auto [start, length] = valueSpan(manifest, attribute);
    // Gives an empty string when the attribute is absent.
    return start == std::string::npos ? std::string() : manifest.substr(start, length);
}

class ReleaseTrust : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scenario.ready());
        // The tests compare the stored manifest with kInstalledManifest and the box with
        // oldProgram after each refused run.
        scenario.installBox(oldProgram);
    }

    std::string box() const { return scenario.inRun("nimdesk"); }

    UpdateScenario scenario;
    std::string oldProgram = UpdateScenario::boxProgram(0);
    std::string newProgram = UpdateScenario::boxProgram(150000);
};

TEST_F(ReleaseTrust, NothingIsDownloadedForAManifestThatIsNotTheVendorsCurrentStatement)
{
    scenario.publishFile("nimdesk", newProgram);
    // With a program file published under "update", the signed entry naming it would be fetchable,
    // so 830 shows it is refused by name before any request.
    scenario.publishFile("update", newProgram);
    const std::string good = scenario.signedManifest("2.0", "nimdesk");
    std::string digest = attributeOf(good, "Sha512");
    // The first hex digit becomes another lowercase digit. The digest stays well-formed, and only
    // the signature can refuse it.
    digest[0] = digest[0] == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::function<std::string()> manifest;
        const char* environment;
    } cases[] = {
        {"another file named, signed", [&] { return scenario.signedManifest("2.0", "update"); }, nullptr},
        {"version changed", [&] { return withAttribute(good, "Ver", "3.0"); }, nullptr},
        {"size changed", [&] { return withAttribute(good, "Size", std::to_string(newProgram.size() + 1)); }, nullptr},
        {"digest changed", [&] { return withAttribute(good, "Sha512", digest); }, nullptr},
        {"expiry moved on", [&] { return withAttribute(good, "Expires", "4000000000"); }, nullptr},
        {"signature missing", [&] { return withAttribute(good, "Sig", ""); }, nullptr},
        {"signed by another key", [&] { return scenario.signedManifest("2.0", "nimdesk", {}, true); }, nullptr},
        {"expired", [&] { return scenario.signedManifest("2.0", "nimdesk", {"--expires", "1000000000"}); }, nullptr},
        {"no key configured", [&] { return good; }, "NIMDESK_UPDATE_PUBKEY="},
        {"another program name configured", [&] { return good; }, "NIMDESK_BOX_PROGRAM_NAME=update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears variables set by the previous case, so each case starts from the scenario's
        // environment.
        scenario.resetEnvironment();
        if (c.environment)
            scenario.setEnvironment(c.environment);
        scenario.publishManifest(c.manifest());

        auto run = scenario.runUpdater();

        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_NE(run.err.find("nothing downloaded"), std::string::npos) << run.err;
        EXPECT_EQ(scenario.requestsFor("/update/nimdesk"), 0);
        EXPECT_EQ(scenario.requestsFor("/update/update"), 0);
        EXPECT_EQ(readWholeFile(box()), oldProgram);
        EXPECT_EQ(readWholeFile(scenario.inRun("gengxin.xml")), updatertest::kInstalledManifest);
        // The updater's own file in the run directory still equals the built program, so nothing
        // replaced it.
        EXPECT_EQ(readWholeFile(scenario.inRun("update")), readWholeFile(UPDATE_PROGRAM));
    }
}

TEST_F(ReleaseTrust, ASignedRollbackIsInstalledAndAnExpiredStatementReplayedIsNot)
{
    using Clock = std::chrono::system_clock;
    // An expiry two seconds ahead. The first install has to finish within it, and the replay below
    // waits until one second past it.
    auto expiry = std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count() + 2;
    scenario.publishFile("nimdesk", newProgram);
    std::string shortLived = scenario.signedManifest("2.0", "nimdesk", {"--expires", std::to_string(expiry)});
    scenario.publishManifest(shortLived);
    auto installed = scenario.runUpdater();
    ASSERT_EQ(installed.exitStatus, 0) << installed.err;
    ASSERT_EQ(readWholeFile(box()), newProgram);

    // The vendor takes 2.0 back: an older version under a fresh statement.
    std::string rollback = scenario.publish("1.5", oldProgram);
    auto rolledBack = scenario.runUpdater();
    EXPECT_EQ(rolledBack.exitStatus, 0) << rolledBack.err;
    EXPECT_EQ(readWholeFile(box()), oldProgram);
    EXPECT_EQ(readWholeFile(scenario.inRun("gengxin.xml")), rollback);

    // Someone on the way serves the 2.0 manifest and file again once its statement has lapsed.
    std::this_thread::sleep_until(Clock::time_point(std::chrono::seconds(expiry + 1)));
    scenario.publishFile("nimdesk", newProgram);
    scenario.publishManifest(shortLived);
    // The request count taken here shows the replayed manifest fetched no program file (863).
    int requestsBefore = scenario.requestsFor("/update/nimdesk");
    auto replayed = scenario.runUpdater();
    EXPECT_EQ(replayed.exitStatus, 1) << replayed.err;
    EXPECT_NE(replayed.err.find("expired"), std::string::npos) << replayed.err;
    EXPECT_EQ(scenario.requestsFor("/update/nimdesk"), requestsBefore);
    EXPECT_EQ(readWholeFile(box()), oldProgram);
}

} // namespace
