#pragma once
// Service addresses and application credentials: built-in defaults that a `services.ini` beside the
// program and the environment override, so tests and the demo can point everything at loopback.
#include <map>
#include <string>
#include <string_view>

namespace base {

// The setting `key` (such as "api_base"): the environment variable NIMDESK_<KEY in upper case> when
// set, else the value in the [services] section of services.ini beside the program, else the
// built-in default. Unknown keys give an empty string.
std::string serviceSetting(std::string_view key);

// Reads `key = value` lines of the [services] section of an INI text. Lines without "=",
// comments (";" or "#") and other sections are skipped; keys and values are trimmed.
std::map<std::string, std::string> parseServicesIni(std::string_view iniText);

// The built-in value of `key`, or empty.
std::string builtInServiceSetting(std::string_view key);

} // namespace base
