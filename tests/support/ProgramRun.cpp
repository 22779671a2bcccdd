/*
 * Runs a child program through the shell, with its standard input, output, error and exit status
 * all passing through files in a fresh temporary folder, then reads them back and removes the
 * folder. runProgram builds one shell line from env, the quoted program and arguments, and
 * redirections, quoting each word with shellQuoted, and reads each result with readWholeFile. If
 * the folder cannot be made or the shell fails, the outcome keeps its defaults: status -1 and
 * empty output.
 */
#include "tests/support/ProgramRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

std::string readWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string shellQuoted(const std::string& word)
{
    std::string result = "'";
    // A quote cannot appear inside single quotes, so each one closes the quoting, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (char c : word)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

ProgramOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& input, const std::vector<std::string>& environment)
{
    std::random_device random;
    fs::path folder = fs::temp_directory_path() / ("program-run-" + std::to_string(random()));
    std::error_code error;
    // create_directory gives false for a folder that already exists, so a name clash ends the run
    // here rather than sharing another run's files.
    if (!fs::create_directory(folder, error))
        return {};
    std::ofstream(folder / "in", std::ios::binary) << input;

    // env adds the NAME=value entries to the inherited environment and then runs the program that
    // follows them.
    std::string command = "env";
    for (const auto& entry : environment)
        command += " " + shellQuoted(entry);
    command += " " + shellQuoted(program);
    for (const auto& argument : arguments)
        command += " " + shellQuoted(argument);
    // The status goes through a file: what std::system returns is the platform's to define.
    command += " <" + shellQuoted((folder / "in").string()) + " >" + shellQuoted((folder / "out").string()) + " 2>"
        + shellQuoted((folder / "err").string()) + "; echo $? >" + shellQuoted((folder / "status").string());
    ProgramOutcome outcome;
    // The shell's own status is that of the final echo, so a nonzero value means the shell or the
    // status write failed, not the program.
    if (std::system(command.c_str()) == 0) {
        std::string status = readWholeFile(folder / "status");
        outcome.exitStatus = status.empty() ? -1 : std::atoi(status.c_str());
        // The shell reports a command ended by a signal as 128 plus the signal number, for example
        // 143 for SIGTERM.
        if (outcome.exitStatus > 128)
            outcome.exitStatus = -1; // ended by a signal
        outcome.out = readWholeFile(folder / "out");
        outcome.err = readWholeFile(folder / "err");
    }
    fs::remove_all(folder, error);
    return outcome;
}

} // namespace testsupport
