#pragma once
// The running processes, and starting and ending programs.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::process {

struct ProcessInfo {
    int id { 0 };
    unsigned userId { 0 };
    // The executable's file name, such as "nimdesk"; from the short command name when the
    // executable's path cannot be read.
    std::string executableName;
    // The executable's absolute path; empty when it cannot be read (another user's process).
    // An executable that was replaced while running still shows its old path here.
    std::string executablePath;
};

// Every process visible in /proc at the time of the call.
std::vector<ProcessInfo> listProcesses();

// The id of the calling process.
int currentProcessId();

// The user id the calling process runs as.
unsigned currentUserId();

// Ends the process `id` at once (it cannot refuse). True when the signal was delivered.
bool terminateProcess(int id);

// Ends the process `running` describes, as listed: asks it to end (SIGTERM), and forces it
// (SIGKILL) when it is still there after `graceMs`. The process is held by a handle of its own
// (a pidfd) taken before it is checked to still run the listed executable as the listed user, so a
// process id reused meanwhile is never signalled. True when the process has ended.
bool endProcess(const ProcessInfo& running, std::uint64_t graceMs);

// Starts `programPath` with `arguments` (not counting the program itself) as a detached
// process, without waiting for it; it is not left behind as a zombie and outlives the caller.
// False when the program could not be started.
bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments = {});

// Replaces the calling process's program with `programPath` (same process id, same environment;
// descriptors marked close-on-exec are closed). Returns only when that fails, with false.
bool replaceProgram(const std::string& programPath, const std::vector<std::string>& arguments = {});

} // namespace platform::process
