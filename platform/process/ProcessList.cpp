#include "platform/process/ProcessList.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::process {
namespace {

std::string baseName(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string executablePathOf(const std::string& procEntry)
{
    char buffer[PATH_MAX];
    ssize_t length = readlink((procEntry + "/exe").c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return {};
    std::string path(buffer, static_cast<size_t>(length));
    // The kernel marks an executable that was replaced or removed while it ran.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.size() > kDeleted.size() && path.ends_with(kDeleted))
        path.resize(path.size() - kDeleted.size());
    return path;
}

std::string commandNameOf(const std::string& procEntry)
{
    std::ifstream file(procEntry + "/comm");
    std::string name;
    std::getline(file, name);
    return name;
}

bool parseProcessId(const char* text, int& id)
{
    if (*text == '\0')
        return false;
    long value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || value > INT_MAX / 10)
            return false;
        value = value * 10 + (*c - '0');
    }
    id = static_cast<int>(value);
    return id > 0;
}

} // namespace

std::vector<ProcessInfo> listProcesses()
{
    std::vector<ProcessInfo> processes;
    DIR* proc = opendir("/proc");
    if (!proc)
        return processes;
    while (dirent* entry = readdir(proc)) {
        ProcessInfo info;
        if (!parseProcessId(entry->d_name, info.id))
            continue;
        std::string procEntry = std::string("/proc/") + entry->d_name;
        struct stat status {};
        if (stat(procEntry.c_str(), &status) != 0)
            continue; // ended meanwhile
        info.userId = status.st_uid;
        info.executablePath = executablePathOf(procEntry);
        info.executableName = info.executablePath.empty() ? commandNameOf(procEntry) : baseName(info.executablePath);
        processes.push_back(std::move(info));
    }
    closedir(proc);
    return processes;
}

int currentProcessId()
{
    return static_cast<int>(getpid());
}

unsigned currentUserId()
{
    return static_cast<unsigned>(getuid());
}

bool terminateProcess(int id)
{
    return id > 0 && kill(static_cast<pid_t>(id), SIGKILL) == 0;
}

namespace {

class ProcessHandle {
public:
    // Through syscall(): this C library's pidfd header declares its functions without C linkage.
    explicit ProcessHandle(int id) : m_descriptor(id > 0 ? static_cast<int>(syscall(SYS_pidfd_open, id, 0)) : -1) {}
    ~ProcessHandle()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }

    bool signal(int number) const { return syscall(SYS_pidfd_send_signal, m_descriptor, number, nullptr, 0) == 0; }

    // Whether the process ends within `milliseconds` (a process that ended already counts).
    bool waitForEnd(std::uint64_t milliseconds) const
    {
        pollfd entry { m_descriptor, POLLIN, 0 };
        int timeout = static_cast<int>(std::min<std::uint64_t>(milliseconds, INT_MAX));
        int ready = 0;
        while ((ready = poll(&entry, 1, timeout)) < 0 && errno == EINTR) {
        }
        return ready > 0;
    }

private:
    int m_descriptor;
};

// Whether the process `id` still runs the executable and user `expected` names.
bool stillMatches(const ProcessInfo& expected)
{
    std::string procEntry = "/proc/" + std::to_string(expected.id);
    struct stat status {};
    return stat(procEntry.c_str(), &status) == 0 && status.st_uid == expected.userId
        && executablePathOf(procEntry) == expected.executablePath;
}

// How long a forced process is given to be gone.
constexpr std::uint64_t kForcedEndMs = 2000;

} // namespace

bool endProcess(const ProcessInfo& running, std::uint64_t graceMs)
{
    ProcessHandle handle(running.id);
    // Once the handle is open it names one process for good, so the check below cannot be
    // outdated by a reuse of the id.
    if (!handle.isOpen() || running.executablePath.empty() || !stillMatches(running))
        return false;
    if (!handle.signal(SIGTERM))
        return handle.waitForEnd(0);
    if (handle.waitForEnd(graceMs))
        return true;
    handle.signal(SIGKILL);
    return handle.waitForEnd(kForcedEndMs);
}

namespace {

std::vector<char*> argumentVector(const std::string& programPath, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programPath.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

} // namespace

bool replaceProgram(const std::string& programPath, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv = argumentVector(programPath, arguments);
    execv(programPath.c_str(), argv.data());
    return false;
}

bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments)
{
    if (access(programPath.c_str(), X_OK) != 0)
        return false;
    std::vector<char*> argv = argumentVector(programPath, arguments);
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    // A session of its own: ending the starter's terminal or process group leaves it running.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    int error = posix_spawn(&child, programPath.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return false;
    // Collect its exit status whenever it ends, so it never lingers as a zombie of a starter that
    // keeps running; a starter that exits first hands it to init.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform::process
