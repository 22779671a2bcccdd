#pragma once
// What `microblog --help` prints.

namespace tools::microblog {

// The tool's usage: synopsis, commands, where settings come from and the exit statuses (UTF-8).
const char* usageText();

} // namespace tools::microblog
