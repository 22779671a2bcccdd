#pragma once
// Where the running program lives. Declared here so the settings can find services.ini without
// reaching up into platform/; the platform's implementation file (built into base, as the
// encodings' is) supplies it.
#include <string>

namespace base {

// The folder that holds the running program, without a trailing separator; empty when unknown.
std::string programFolder();

} // namespace base
