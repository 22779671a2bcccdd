#pragma once
// Runs a program to its end with given standard input and collects what it printed and its exit status.
#include <string>
#include <vector>

namespace testsupport {

struct ProgramOutcome {
    int exitStatus = -1; // -1 when the program could not be run or did not end normally
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (passed as they are, no shell expansion), `input` as its standard
// input and `environment` entries ("NAME=value") added to ours; waits for it to end.
ProgramOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& input = {}, const std::vector<std::string>& environment = {});

// The bytes of the file at `path`; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

// `word` in single quotes for the POSIX shell, so it reaches the program unchanged.
std::string shellQuoted(const std::string& word);

} // namespace testsupport
