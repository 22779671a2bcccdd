#pragma once
// Runs one command of the microblog tool against the service and reports how it went.
#include "http/HttpClient.h"
#include "tools/microblog/CommandLine.h"

#include <iosfwd>

namespace tools::microblog {

// Exit statuses of the tool.
constexpr int kExitOk = 0;
constexpr int kExitRefused = 1; // a refusal or a wrong command line; the reason is on standard error
constexpr int kExitEmptyReply = 2; // the network gave nothing back

// Creates the client for `options` (and resumes the session when a token pair is given), runs the
// command and prints the reply's text as UTF-8 on `out`. Reasons go to `err` in UTF-8; `in` gives the
// verifier of authorise. Returns one of the exit statuses above.
int runTool(const ToolOptions& options, const http::HttpClient& transport, std::istream& in, std::ostream& out,
    std::ostream& err);

} // namespace tools::microblog
