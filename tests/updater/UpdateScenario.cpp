#include "tests/updater/UpdateScenario.h"

#include "base/Text.h"
#include "platform/process/ProcessList.h"
#include "platform/net/HttpExchange.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace updatertest {
namespace {

namespace fs = std::filesystem;
using testsupport::readWholeFile;
using testsupport::runProgram;

// Strips only trailing CR and LF, so "abc\r\n" becomes "abc" and inner line breaks stay.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// One GET, returning just the body; the status is not examined.
std::string get(const std::string& address)
{
    platform::net::HttpExchange exchange;
    exchange.open("GET", address);
    exchange.perform();
    return std::string(exchange.body().begin(), exchange.body().end());
}

std::string signReleaseTool()
{
    return std::string(NIMDESK_SOURCE_DIR) + "/tools/sign-release";
}

} // namespace

UpdateScenario::UpdateScenario()
{
    std::random_device random;
    // A random number in the name keeps scenarios in concurrent test processes apart.
    fs::path folder = fs::temp_directory_path() / ("update-test-" + std::to_string(random()));
    fs::create_directories(folder / "run");
    fs::create_directories(folder / "elsewhere");
    m_folder = folder.string();
    m_runDirectory = (folder / "run").string();
    m_elsewhere = (folder / "elsewhere").string();
    m_updateFolder = m_server.stateDir() + "/update";
    fs::copy_file(UPDATE_PROGRAM, inRun("update"));
    m_key = (folder / "release.pem").string();
    m_publicKey = trimmed(runProgram(signReleaseTool(), {"keygen", m_key}).out);
    // 44 characters is the Base64 length of a 32-byte key, so a keygen that printed nothing or
    // something else leaves ready() false.
    m_ready = m_server.running() && fs::is_directory(m_updateFolder) && m_publicKey.size() == 44;
}

UpdateScenario::~UpdateScenario()
{
    // Every program the test started from its folders ends with it.
    for (const auto& running : platform::process::listProcesses()) {
        // rfind(prefix, 0) == 0 is a starts-with test; the trailing "/" keeps a folder such as
        // update-test-12 from matching programs in update-test-123.
        if (running.userId == platform::process::currentUserId() && running.executablePath.rfind(m_folder + "/", 0) == 0)
            platform::process::terminateProcess(running.id);
    }
    std::error_code ignored;
    // Gives the owner full rights back on the run directory before removal, in case a test took
    // them away; the error_code overloads make failures silent instead of throwing.
    fs::permissions(m_runDirectory, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_folder, ignored);
}

std::string UpdateScenario::inRun(const std::string& name) const
{
    return m_runDirectory + "/" + name;
}

std::string UpdateScenario::updateBase() const
{
    return m_server.baseUrl() + "update/";
}

std::string UpdateScenario::boxProgram(size_t padding)
{
    std::string program = readWholeFile(FAKE_BOX_PROGRAM);
    // Seeding with padding makes the filler the same on every call for a given size; boxProgram(0)
    // is the fake box file unchanged.
    std::mt19937 generator(static_cast<unsigned>(padding));
    for (size_t i = 0; i < padding; ++i)
        program += static_cast<char>(generator());
    return program;
}

void UpdateScenario::installBox(const std::string& program) const
{
    writeFile(inRun("nimdesk"), program, 0750);
    writeFile(inRun("gengxin.xml"), kInstalledManifest);
}

void UpdateScenario::writeFile(const std::string& path, const std::string& content, unsigned mode)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    // Replaces the file's permission bits with mode, since the default option is replace.
    fs::permissions(path, static_cast<fs::perms>(mode));
}

int UpdateScenario::startProgram(const std::string& program) const
{
    if (!platform::process::startProgram(program))
        return 0;
    // Polls up to 500 times at 10 ms, about 5 s; returns 0 if starting fails or no copy appears,
    // otherwise the first matching id, which may be an older copy already running.
    for (int waited = 0; waited < 5000; waited += 10) {
        auto copies = runningCopies(program);
        if (!copies.empty())
            return copies.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

std::vector<int> UpdateScenario::runningCopies(const std::string& program)
{
    std::vector<int> ids;
    for (const auto& running : platform::process::listProcesses()) {
        if (running.userId == platform::process::currentUserId() && running.executablePath == program)
            ids.push_back(running.id);
    }
    return ids;
}

std::string UpdateScenario::signedManifest(const std::string& version, const std::string& name, const std::vector<std::string>& options,
    bool otherKey)
{
    std::string key = m_key;
    // The other key goes to a fixed path; any earlier file there is removed first so each call
    // gets a freshly generated key.
    if (otherKey) {
        key = m_folder + "/other.pem";
        fs::remove(key);
        runProgram(signReleaseTool(), {"keygen", key});
    }
    std::vector<std::string> arguments { "manifest" };
    arguments.insert(arguments.end(), options.begin(), options.end());
    // sign-release gets its options first, then key, the published file's path in the update
    // directory, version and name.
    arguments.insert(arguments.end(), {key, m_updateFolder + "/" + name, version, name});
    return runProgram(signReleaseTool(), arguments).out;
}

std::string UpdateScenario::publish(const std::string& version, const std::string& content, const std::string& name)
{
    // The file must be published before the manifest is signed, since signing reads it from the
    // update directory.
    publishFile(name, content);
    std::string manifest = signedManifest(version, name);
    publishManifest(manifest);
    return manifest;
}

void UpdateScenario::publishManifest(const std::string& text)
{
    writeFile(m_updateFolder + "/gengxin.xml", text);
}

void UpdateScenario::publishFile(const std::string& name, const std::string& content)
{
    writeFile(m_updateFolder + "/" + name, content);
}

void UpdateScenario::fault(const std::string& query)
{
    get(m_server.baseUrl() + "standin/update/fault?" + query);
}

std::string UpdateScenario::requestLog()
{
    return get(m_server.baseUrl() + "standin/update/requests");
}

int UpdateScenario::requestsFor(const std::string& path)
{
    std::string log = requestLog();
    // A plain text search for "path": "<path>" in the JSON, counting overlapping positions.
    std::string needle = "\"path\": \"" + path + "\"";
    int count = 0;
    for (auto at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
        ++count;
    return count;
}

std::vector<std::string> UpdateScenario::environment(bool withDisplay) const
{
    // The defaults come first and m_extraEnvironment after, so a later setEnvironment entry can
    // override them; "DISPLAY=" sets an empty display.
    std::vector<std::string> variables { "NIMDESK_UPDATE_BASE=" + updateBase(), "NIMDESK_UPDATE_PUBKEY=" + m_publicKey,
        "NIMDESK_UPDATE_WAIT_MS=50", "NIMDESK_UPDATE_RETRY_PAUSE_MS=5" };
    if (!withDisplay)
        variables.push_back("DISPLAY=");
    variables.insert(variables.end(), m_extraEnvironment.begin(), m_extraEnvironment.end());
    return variables;
}

testsupport::ProgramOutcome UpdateScenario::runUpdaterOnDisplay()
{
    // Overwrites any earlier copy so repeated runs work.
    fs::copy_file(UPDATE_WINDOW_PROGRAM, inRun("update-window"), fs::copy_options::overwrite_existing);
    return runProgram(inRun("update"), {}, {}, environment(true));
}

testsupport::ProgramOutcome UpdateScenario::runUpdater(const std::string& shellPrefix)
{
    if (shellPrefix.empty())
        return runProgram(inRun("update"), {}, {}, environment());
    // bash runs the prefix, then exec replaces the shell with the updater, passed as $0, so limits
    // such as ulimit apply to it and the outcome is the updater's own.
    return runProgram("/bin/bash", {"-c", shellPrefix + "; exec \"$0\"", inRun("update")}, {}, environment());
}

bool UpdateScenario::waitForLines(const std::string& path, long count)
{
    // Returns as soon as the count is reached or passed, so too many lines fail at once; e.g.
    // count 2 with 3 lines returns false without waiting.
    for (int waited = 0;; waited += 10) {
        std::string text = readWholeFile(path);
        long lines = std::count(text.begin(), text.end(), '\n');
        if (lines >= count || waited >= 5000)
            return lines == count;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool UpdateScenario::waitForFile(const std::string& path, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (fs::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> UpdateScenario::runFiles() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_runDirectory))
        names.push_back(entry.path().filename().string());
    // Sorted because directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace updatertest
