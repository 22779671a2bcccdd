// The engine that runs each transfer in a helper process: the request goes down a socket as one
// frame, the answer comes back as frames, and the helper is ended once the transfer is over.
#include "platform/net/HelperEngine.h"

#include "platform/files/ProgramDirectory.h"
#include "platform/net/FrameChannel.h"
#include "platform/net/HelperFrames.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::net {
namespace {

using Clock = std::chrono::steady_clock;

// Beyond its own time bounds, what a helper gets to start and to hand its answer over.
constexpr auto kHelperGrace = std::chrono::seconds(3);
// Room in an answer frame beside the body: status line and header block.
constexpr std::size_t kAnswerFrameExtra = 1u << 20;

// The chosen helper (empty: the one beside the program), safe to set from static initialisers.
struct ChosenProgram {
    std::mutex mutex;
    std::string path;
};
ChosenProgram& chosenProgram()
{
    static ChosenProgram chosen;
    return chosen;
}

// One helper process, connected by a socket, ended and collected when this goes away.
class HelperRun {
public:
    HelperRun()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        m_channel = std::make_unique<FrameChannel>(ends[0]);
        const std::string program = helperProgram();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        // The helper starts with no signal blocked, whatever the calling thread blocks.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        char* argv[] = { const_cast<char*>(program.c_str()), nullptr };
        if (posix_spawn(&m_pid, program.c_str(), &actions, &attributes, argv, environ) != 0)
            m_pid = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
    }
    ~HelperRun()
    {
        m_channel.reset(); // the helper sees the end of its input
        if (m_pid > 0) {
            kill(m_pid, SIGKILL); // it has nothing more to give, or it is past its bounds
            while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) { }
        }
    }
    HelperRun(const HelperRun&) = delete;
    HelperRun& operator=(const HelperRun&) = delete;

    // Hands the helper its request: None, or NoEngine when it did not start, or Transfer when it
    // would not take the request.
    TransferError ask(std::string_view requestFrame)
    {
        if (m_pid <= 0)
            return TransferError::NoEngine;
        return m_channel->send(requestFrame) ? TransferError::None : TransferError::Transfer;
    }
    FrameChannel& channel() { return *m_channel; }

private:
    std::unique_ptr<FrameChannel> m_channel;
    pid_t m_pid = -1;
};

Clock::time_point deadlineAfter(long boundMs)
{
    return Clock::now() + std::chrono::milliseconds(std::max(0L, boundMs)) + kHelperGrace;
}

// The largest frame that carries at most `bytes` of body.
std::size_t frameRoomFor(std::size_t bytes)
{
    return std::min(bytes, SIZE_MAX - kAnswerFrameExtra) + kAnswerFrameExtra;
}

// What a helper that stopped answering early means: its time ran out, or it broke off.
TransferError silentHelper(const FrameChannel& channel)
{
    return channel.timedOut() ? TransferError::Timeout : TransferError::Transfer;
}

} // namespace

void setHelperProgram(std::string path)
{
    auto& chosen = chosenProgram();
    std::lock_guard lock(chosen.mutex);
    chosen.path = std::move(path);
}

std::string helperProgram()
{
    {
        auto& chosen = chosenProgram();
        std::lock_guard lock(chosen.mutex);
        if (!chosen.path.empty())
            return chosen.path;
    }
    const std::string directory = platform::programDirectory();
    return directory.empty() ? std::string() : directory + "/" NET_HELPER_NAME;
}

bool engineAvailable()
{
    const std::string program = helperProgram();
    return !program.empty() && access(program.c_str(), X_OK) == 0;
}

TransferError runExchange(const ExchangeRequest& request, ExchangeAnswer& answer)
{
    HelperRun helper;
    if (TransferError refused = helper.ask(exchangeRequestFrame(request)); refused != TransferError::None)
        return refused;
    auto frame = helper.channel().receive(frameRoomFor(request.limits.maxBodyBytes),
        deadlineAfter(request.limits.transferTimeoutMs));
    if (!frame)
        return silentHelper(helper.channel());
    auto outcome = readExchangeAnswerFrame(*frame);
    if (!outcome)
        return TransferError::Transfer;
    answer = std::move(outcome->answer);
    return outcome->error;
}

TransferError runStream(const StreamRequest& request, StreamReceiver& receiver)
{
    HelperRun helper;
    if (TransferError refused = helper.ask(streamRequestFrame(request)); refused != TransferError::None)
        return refused;
    const auto deadline = deadlineAfter(request.limits.deadlineMs);
    const std::size_t maxFrame = frameRoomFor(request.blockSize);
    bool begun = false;
    for (;;) {
        auto frame = helper.channel().receive(maxFrame, deadline);
        if (!frame)
            return silentHelper(helper.channel());
        auto message = readStreamFrame(*frame);
        if (!message || (message->kind == StreamMessage::Kind::Block && !begun))
            return TransferError::Transfer;
        switch (message->kind) {
        case StreamMessage::Kind::Head:
            begun = true;
            if (!receiver.begin(message->head))
                return TransferError::Stopped;
            break;
        case StreamMessage::Kind::Block:
            if (!receiver.block({reinterpret_cast<const std::uint8_t*>(message->block.data()), message->block.size()}))
                return TransferError::Stopped;
            break;
        case StreamMessage::Kind::End:
            // A whole answer always had a head; an end without one is a helper that went wrong.
            return message->error == TransferError::None && !begun ? TransferError::Transfer : message->error;
        }
    }
}

} // namespace platform::net
