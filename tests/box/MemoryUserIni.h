/*
 * Holds user.ini's keys in a string map so tests can read back what sign-in wrote. An absent key
 * gives an empty Text, every change reports success, and removeFile empties the map instead of
 * touching disk.
 */
#pragma once
// user.ini kept in memory: what sign-in wrote, for tests to read back.
#include "box/signin/UserIni.h"

#include <map>
#include <string>

namespace boxtest {

class MemoryUserIni final : public box::UserIni {
public:
    base::Text value(std::string_view key) const override
    {
        auto found = values.find(std::string(key));
        return found == values.end() ? base::Text() : found->second;
    }
    bool setValue(std::string_view key, const base::Text& value) override
    {
        values[std::string(key)] = value;
        return true;
    }
    bool removeValue(std::string_view key) override
    {
        values.erase(std::string(key));
        return true;
    }
    bool removeFile() override
    {
        values.clear();
        return true;
    }

    std::map<std::string, base::Text> values;
};

} // namespace boxtest
