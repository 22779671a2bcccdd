// microblog: the client library on the command line (see UsageText.cpp).
#include "http/HttpClient.h"
#include "tools/microblog/CommandLine.h"
#include "tools/microblog/MicroblogTool.h"
#include "tools/microblog/UsageText.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace tools::microblog;
    // Skips argv[0], the program's own name, so the parser sees only the options and the command.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // The environment is handed over as a lookup, so the parser can apply the variable fallbacks
    // without reading the environment itself; an unset variable becomes nullopt.
    auto parsed = parseCommandLine(arguments, [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    // A wrong command line exits before any transport exists, so nothing is sent.
    if (!parsed.options) {
        std::cerr << "microblog: " << parsed.error << "\nTry 'microblog --help'.\n";
        return kExitRefused;
    }
    if (parsed.options->command == Command::Help) {
        std::cout << usageText();
        return kExitOk;
    }
    http::HttpClient transport;
    return runTool(*parsed.options, transport, std::cin, std::cout, std::cerr);
}
