#pragma once
// The microblog tool's command line: global options with their fallbacks, the command and its arguments.
#include "base/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tools::microblog {

enum class Command { Help, Authorise, Verify, Unread, Timeline, Update, Upload, Call };

struct ToolOptions {
    std::string apiBase;
    base::Text appKey;
    base::Text appSecret;
    base::Text token;
    base::Text tokenSecret;
    bool json = false;
    Command command = Command::Help;
    bool noBrowser = false; // authorise
    bool withNewStatus = false; // unread
    int count = 0; // timeline; 0 sends none
    base::Text text; // update and upload: the status (GBK)
    base::Text file; // upload: the picture's file name (GBK)
    std::string operation; // call
    std::vector<std::pair<std::string, base::Text>> arguments; // call: name and GBK value, in order
};

struct ParsedCommandLine {
    std::optional<ToolOptions> options; // empty when the command line is wrong
    std::string error; // UTF-8: what is wrong with it
};

// Looks a name up in the environment; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Reads `arguments` (UTF-8, without the program name). Options not given fall back to the environment
// (NIMDESK_API_BASE, NIMDESK_APP_KEY, NIMDESK_APP_SECRET, NIMDESK_TOKEN, NIMDESK_TOKEN_SECRET), then to
// the built-in service settings. Texts for the service are converted to GBK; a text GBK cannot hold, a
// missing value, a word where a number goes or an unknown command or option is an error.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const EnvironmentLookup& environment);

} // namespace tools::microblog
