// The helper engine when its helper is missing or misbehaves: every such transfer ends in an error
// the caller can report, within the transfer's bounds, and no helper is left behind.
#include "platform/net/HelperEngine.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/HttpStream.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace platform::net;

namespace {

class NothingExpected final : public StreamReceiver {
public:
    // Accepts any head and any block, so only the transfer's error decides the result.
    bool begin(const StreamHead&) override { return true; }
    bool block(std::span<const std::uint8_t>) override { return true; }
};

class HelperEngine : public ::testing::Test {
protected:
    // Puts the built helper back, so no later test runs with a fake or missing one.
    ~HelperEngine() override { setHelperProgram(NET_HELPER_PROGRAM); }

    // A helper that runs `script` (shell) instead of the real one.
    void helperRuns(const std::string& script)
    {
        const std::string path = (m_folder.path() / "helper").string();
        // The script becomes a shell script that only its owner can run (mode 0700).
        std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
        chmod(path.c_str(), 0700);
        setHelperProgram(path);
    }

    static TransferError exchange(long transferTimeoutMs = 2000)
    {
        HttpExchange exchange;
        // Port 1 on the loopback address is expected to refuse connections.
        exchange.open("GET", "http://127.0.0.1:1/");
        // The second limit is the transfer bound that the hang test lowers to 100.
        exchange.setLimits({ 1000, transferTimeoutMs, 1024 });
        return exchange.perform();
    }

    static TransferError stream()
    {
        NothingExpected receiver;
        return streamGet({ "http://127.0.0.1:1/", {}, 1024, { 1000, 1000, 1000 } }, receiver);
    }

    // With WNOHANG, waitpid returns −1 only when no child is left; a helper still running gives 0
    // and an unwaited exited one gives its pid.
    static void expectNoHelperLeft() { EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a helper was left unwaited"; }

private:
    TemporaryDirectory m_folder;
};

} // namespace

TEST_F(HelperEngine, AMissingHelperMeansNoEngine)
{
    // A helper path that does not exist leaves every kind of transfer with no engine.
    setHelperProgram("/nonexistent/nimdesk-net");
    EXPECT_FALSE(HttpExchange().valid());
    EXPECT_EQ(exchange(), TransferError::NoEngine);
    EXPECT_EQ(stream(), TransferError::NoEngine);
}

TEST_F(HelperEngine, AHelperThatEndsOrAnswersGarbageIsABrokenTransfer)
{
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        { "ends at once", "exit 0" },
        { "answers a frame longer than any answer", "printf '\\377\\377\\377\\177' >&0" },
        { "answers a frame that is no answer", "printf '\\003\\000\\000\\000abc' >&0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        helperRuns(c.script);
        EXPECT_EQ(exchange(), TransferError::Transfer);
        EXPECT_EQ(stream(), TransferError::Transfer);
    }
    // Checked once after all cases, so a helper left by any of them fails the test.
    expectNoHelperLeft();
}

TEST_F(HelperEngine, AHelperThatHangsIsEndedPastTheTransfersBound)
{
    // exec makes sleep the helper process itself, so ending the helper ends the sleep.
    helperRuns("exec sleep 60");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(exchange(100), TransferError::Timeout);
    // The 100 ms bound must end the 60 s helper well inside 10 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    expectNoHelperLeft();
}

TEST_F(HelperEngine, TheBuiltHelperRunsTheTransfer)
{
    // Port 1 refuses: the real helper got the request and reports what its engine saw.
    EXPECT_TRUE(HttpExchange().valid());
    // The real helper ran the request and reports the refused connection as Connect, not as an
    // engine error.
    EXPECT_EQ(exchange(), TransferError::Connect);
    EXPECT_EQ(stream(), TransferError::Connect);
}
