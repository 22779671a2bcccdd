#pragma once
// An installed box in a temporary run directory, the stand-in update directory on loopback and a
// release key: everything an end-to-end run of the real `update` program needs.
#include "tests/support/ProgramRun.h"
#include "tests/support/StandinServer.h"

#include <string>
#include <vector>

namespace updatertest {

// The manifest of the installed old box.
inline constexpr const char* kInstalledManifest = "<update><file Ver=\"1.0\" Name=\"nimdesk\"/></update>";

class UpdateScenario {
public:
    UpdateScenario();
    ~UpdateScenario();
    UpdateScenario(const UpdateScenario&) = delete;
    UpdateScenario& operator=(const UpdateScenario&) = delete;

    // Whether the server, the run directory and the key are all there.
    bool ready() const { return m_ready; }

    // runDirectory + "/" + name.
    std::string inRun(const std::string& name) const;
    const std::string& runDirectory() const { return m_runDirectory; }
    // A folder beside the run directory, for programs that must stay out of it.
    const std::string& elsewhere() const { return m_elsewhere; }

    // The fake box's bytes, with `padding` bytes of filler appended (still a working program).
    static std::string boxProgram(size_t padding);

    // Installs `program` as the box (mode 0750, not running) with kInstalledManifest.
    void installBox(const std::string& program) const;

    // Writes a file with `mode`.
    static void writeFile(const std::string& path, const std::string& content, unsigned mode = 0644);

    // Starts `program` detached and waits until it runs; its process id, or 0.
    int startProgram(const std::string& program) const;

    // Ids of this user's processes whose executable is `program`.
    static std::vector<int> runningCopies(const std::string& program);

    // Publishes `content` as the program file `name` with a manifest of `version` signed by the
    // release key. Returns the manifest's text.
    std::string publish(const std::string& version, const std::string& content, const std::string& name = "nimdesk");

    // The manifest tools/sign-release writes for the published file `name` as `version`, with
    // `options` (such as {"--expires", "5"}) and the release key or, with `otherKey`, a fresh one.
    std::string signedManifest(const std::string& version, const std::string& name, const std::vector<std::string>& options = {},
        bool otherKey = false);

    // Publishes a manifest text as it is.
    void publishManifest(const std::string& text);

    // Puts a program file into the update directory without a manifest.
    void publishFile(const std::string& name, const std::string& content);

    // Sets the update directory's faults ("cut_after=1000&times=2").
    void fault(const std::string& query);

    // The update directory's request log (JSON).
    std::string requestLog();

    // How often the request log names `path` (such as "/update/nimdesk").
    int requestsFor(const std::string& path);

    // Runs the run directory's `update` to its end without a display; `shellPrefix` runs in bash
    // before it (such as "ulimit -f 100").
    testsupport::ProgramOutcome runUpdater(const std::string& shellPrefix = {});

    // Puts the windowed form beside `update` and runs it on this process's display.
    testsupport::ProgramOutcome runUpdaterOnDisplay();

    // The environment the updater gets: update base, release key, short waits, no display unless
    // `withDisplay`, and what setEnvironment added.
    std::vector<std::string> environment(bool withDisplay = false) const;

    // Adds "NAME=value" to the updater's environment (a later entry wins).
    void setEnvironment(const std::string& entry) { m_extraEnvironment.push_back(entry); }
    void resetEnvironment() { m_extraEnvironment.clear(); }

    // The release key's public half (Base64).
    const std::string& publicKey() const { return m_publicKey; }

    // Waits up to 5 s for the text file `path` to hold `count` lines; whether it does.
    static bool waitForLines(const std::string& path, long count);

    // Waits up to `milliseconds` for `path` to exist.
    static bool waitForFile(const std::string& path, int milliseconds = 5000);

    // The files of the run directory, sorted.
    std::vector<std::string> runFiles() const;

    std::string updateBase() const;

private:
    testsupport::StandinServer m_server;
    std::string m_folder;
    std::string m_runDirectory;
    std::string m_elsewhere;
    std::string m_updateFolder;
    std::string m_key;
    std::string m_publicKey;
    std::vector<std::string> m_extraEnvironment;
    bool m_ready { false };
};

} // namespace updatertest
