#pragma once
// Service addresses and application credentials: built-in defaults that a `services.ini` beside the
// program and the environment override, so tests and the demo can point everything at loopback.
#include <cstdint>
#include <map>
#include <optional>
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

// What a numeric setting may hold.
struct NumberRange {
    std::int64_t lowest;
    std::int64_t highest;
};

// `text` read as a whole decimal number (no sign, spaces or other bytes) kept within `range`;
// nothing when it is empty or not such a number.
std::optional<std::int64_t> parseNumberSetting(std::string_view text, NumberRange range);

// The setting `key` as a number within `range` (a larger or smaller one is moved to the nearer
// bound); `fallback` when it is absent or not a number.
std::int64_t numberSetting(std::string_view key, NumberRange range, std::int64_t fallback);

} // namespace base
