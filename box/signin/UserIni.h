#pragma once
// What sign-in needs of the user's settings file (user.ini, section "config"): one key at a time.
// The settings module's INI file satisfies it; tests use an in-memory one.
#include "base/Text.h"

#include <string_view>

namespace box {

class UserIni {
public:
    virtual ~UserIni() = default;

    // The value of `key`; empty when the file, the section or the key is missing.
    virtual base::Text value(std::string_view key) const = 0;

    // Writes `key` = `value` (the file is replaced whole). False when it could not be written.
    virtual bool setValue(std::string_view key, const base::Text& value) = 0;

    // Deletes `key` from the file; true also when it was not there.
    virtual bool removeValue(std::string_view key) = 0;

    // Deletes the whole file; true also when it did not exist.
    virtual bool removeFile() = 0;
};

} // namespace box
