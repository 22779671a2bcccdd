#include "tests/support/StandinServer.h"

#include "tests/support/ProgramRun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace testsupport {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path freshFolder()
{
    std::random_device random;
    for (;;) {
        fs::path folder = fs::temp_directory_path() / ("standin-test-" + std::to_string(random()));
        std::error_code error;
        // False without an error means the name was taken, so the loop tries another number; a
        // real error gives an empty path.
        if (fs::create_directory(folder, error))
            return folder;
        if (error)
            return {};
    }
}

// Waits until `path` holds a line starting with `prefix` and gives the rest of that line.
std::string awaitLine(const fs::path& path, const std::string& prefix, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream lines(readWholeFile(path));
        for (std::string line; std::getline(lines, line);) {
            // rfind with a start position of 0 matches only at the front of the line, which makes
            // this a starts-with test.
            if (line.rfind(prefix, 0) == 0)
                return line.substr(prefix.size());
        }
        // The whole file is read again on each pass, because the server may still be writing it.
        std::this_thread::sleep_for(20ms);
    }
    return {};
}

} // namespace

StandinServer::StandinServer(const std::vector<std::string>& extraArguments)
{
    fs::path folder = freshFolder();
    if (folder.empty())
        return;
    m_folder = folder.string();
    std::ofstream(folder / "lifeline") << "delete me to stop the server\n";
    // The shell's $PPID is this process: the server also ends when a crashed test leaves it behind.
    std::string command = "/usr/bin/python3 " + shellQuoted(std::string(NIMDESK_SOURCE_DIR) + "/standin/server.py")
        + " --port 0 --state-dir " + shellQuoted((folder / "state").string()) + " --lifeline "
        + shellQuoted((folder / "lifeline").string()) + " --exit-with-pid $PPID --access-token " + kAccessToken
        + " --access-secret " + kAccessSecret;
    for (const auto& argument : extraArguments)
        command += " " + shellQuoted(argument);
    // The trailing & makes the shell return once the server is launched, so a nonzero result means
    // only that the shell itself failed.
    command += " >" + shellQuoted((folder / "stdout").string()) + " 2>" + shellQuoted((folder / "stderr").string()) + " &";
    if (std::system(command.c_str()) != 0)
        return;
    std::string port = awaitLine(folder / "stdout", "port ", 10s);
    // A line "port 43127" gives 43127; a timeout, or text that is not a number, gives 0, and
    // running() is then false.
    m_port = port.empty() ? 0 : std::atoi(port.c_str());
}

StandinServer::~StandinServer()
{
    if (m_folder.empty())
        return;
    fs::path folder = m_folder;
    std::error_code ignored;
    // Deleting the lifeline is the stop signal. If the server had reported a port, the destructor
    // waits up to 5 s for its "stopped" line before it removes the folder the server writes to.
    fs::remove(folder / "lifeline", ignored);
    if (m_port > 0)
        awaitLine(folder / "stdout", "stopped", 5s);
    fs::remove_all(folder, ignored);
}

std::string StandinServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

std::string StandinServer::stateDir() const
{
    return (fs::path(m_folder) / "state").string();
}

std::string StandinServer::errorLog() const
{
    return readWholeFile(fs::path(m_folder) / "stderr");
}

} // namespace testsupport
