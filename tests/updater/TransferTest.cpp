// The real `update` program against servers that misbehave the way real ones do: failing before
// any answer, compressing, trickling, answering a resume of a whole file with 416.
#include "platform/files/FileLock.h"
#include "tests/updater/UpdateScenario.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using testsupport::readWholeFile;
using updatertest::UpdateScenario;

class Transfer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scenario.ready());
        scenario.installBox(oldProgram);
    }

    std::string box() const { return scenario.inRun("nimdesk"); }

    // The request log's entries as "range status" lines, in order, program file only.
    std::string programRequests()
    {
        std::string log = scenario.requestLog();
        std::string lines;
        for (auto at = log.find("\"/update/nimdesk\""); at != std::string::npos; at = log.find("\"/update/nimdesk\"", at + 1)) {
            auto range = log.find("\"range\": ", at) + 9;
            auto status = log.find("\"status\": ", at) + 10;
            std::string rangeText = log.substr(range, log.find(',', range) - range);
            lines += rangeText + " " + log.substr(status, log.find_first_of(",}", status) - status) + "\n";
        }
        return lines;
    }

    UpdateScenario scenario;
    std::string oldProgram = UpdateScenario::boxProgram(0);
    std::string newProgram = UpdateScenario::boxProgram(300000);
};

TEST_F(Transfer, FaultyServersStillGiveTheExactSignedFile)
{
    struct Case {
        const char* what;
        std::vector<const char*> faults; // steps, each taking over when the one before ran out
        std::string requestsEnd;          // how the program file's requests end: range and status
    } cases[] = {
        {"refused before any answer, cut, then resumed", {"refuse=503&times=1", "then=1&cut_after=70000&times=1"},
            "null 503\nnull 200\n\"bytes=70000-\" 206\n"},
        {"compressed", {"gzip=1"}, "null 200\n"},
        // A compressed partial answer counts compressed bytes: it is never appended, the file starts again.
        {"compressed, cut, resumed", {"gzip=1&cut_after=60000&times=1", "then=1&gzip=1"},
            " 206\nnull 200\n"},
        // Everything arrived but the answer broke off: the resume finds nothing missing.
        {"whole file, answer broken, resume answered 416", {"gzip=1&wrong_length=5000&times=1"},
            "null 200\n\"bytes=" + std::to_string(newProgram.size()) + "-\" 416\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scenario.installBox(oldProgram);
        scenario.fault("clear=1");
        std::string before = programRequests();
        scenario.publish("2.0", newProgram);
        for (const char* step : c.faults)
            scenario.fault(step);

        auto run = scenario.runUpdater();

        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_TRUE(readWholeFile(box()) == newProgram);
        std::string requests = programRequests().substr(before.size());
        EXPECT_TRUE(requests.starts_with("null ") && requests.ends_with(c.requestsEnd)) << requests;
        EXPECT_EQ(requests.find("bytes=0-"), std::string::npos) << requests;
    }
    // The fixed request headers go out as they are, compression offered included.
    EXPECT_NE(scenario.requestLog().find("\"accept_encoding\": \"gzip, deflate\""), std::string::npos);
}

TEST_F(Transfer, ATricklingServerEndsTheRunByItsDeadlinesAndFreesTheLock)
{
    struct Case {
        const char* what;
        const char* fault;
        const char* deadline;
        int exitStatus;
    } cases[] = {
        {"program file trickles", "trickle=2", "NIMDESK_UPDATE_DOWNLOAD_TIMEOUT_MS=1500", 1},
        {"manifest trickles", "trickle=2&on_manifest=1", "NIMDESK_HTTP_TRANSFER_TIMEOUT_MS=1000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scenario.fault("clear=1");
        scenario.publish("2.0", newProgram);
        scenario.fault(c.fault);
        scenario.resetEnvironment();
        scenario.setEnvironment(c.deadline);

        auto started = std::chrono::steady_clock::now();
        auto run = scenario.runUpdater();
        auto took = std::chrono::steady_clock::now() - started;

        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        EXPECT_LT(took, std::chrono::seconds(8));
        EXPECT_TRUE(platform::files::FileLock::tryAcquire(scenario.inRun("update.lock")).has_value());
        EXPECT_EQ(readWholeFile(box()), oldProgram);
    }
}

} // namespace
