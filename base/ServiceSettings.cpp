#include "base/ServiceSettings.h"

#include "base/ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace base {
namespace {

struct Default {
    std::string_view key;
    std::string_view value;
};

constexpr Default kDefaults[] = {
    {"api_base", "http://api.t.sina.com.cn/"},
    {"app_key", "5293046852"},
    {"app_secret", "7b3e90f4c2d61a8e5f0b9c73d4e2a6f1"},
    {"vendor_site", "http://www.nimbobox.cn"},
    {"vendor_home", "http://nimbobox.cn"},
    {"update_base", "http://www.nimbobox.cn/update/"},
    {"update_pubkey", ""},
    {"sina_share", "http://v.t.sina.com.cn"},
    {"tencent_share", "http://share.v.t.qq.com"},
    {"http_connect_timeout_ms", "10000"},
    {"http_transfer_timeout_ms", "60000"},
    {"tls_ca_file", ""},
};

std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

const std::map<std::string, std::string>& servicesIni()
{
    static std::map<std::string, std::string> values;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        std::ifstream file(programFolder() + "/services.ini", std::ios::binary);
        if (!file)
            return;
        std::ostringstream text;
        text << file.rdbuf();
        values = parseServicesIni(text.str());
    });
    return values;
}

} // namespace

std::map<std::string, std::string> parseServicesIni(std::string_view iniText)
{
    std::map<std::string, std::string> values;
    bool inServices = false;
    while (!iniText.empty()) {
        auto end = iniText.find('\n');
        std::string_view line = trim(iniText.substr(0, end));
        iniText.remove_prefix(end == std::string_view::npos ? iniText.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inServices = line == "[services]";
            continue;
        }
        auto equals = line.find('=');
        if (!inServices || equals == std::string_view::npos)
            continue;
        values[std::string(trim(line.substr(0, equals)))] = std::string(trim(line.substr(equals + 1)));
    }
    return values;
}

std::string builtInServiceSetting(std::string_view key)
{
    auto found = std::find_if(std::begin(kDefaults), std::end(kDefaults), [&](const Default& d) { return d.key == key; });
    return found == std::end(kDefaults) ? std::string() : std::string(found->value);
}

std::optional<std::int64_t> parseNumberSetting(std::string_view text, NumberRange range)
{
    // from_chars takes a leading "-"; settings are counts and durations, never negative in writing.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    if (error == std::errc::result_out_of_range || value > static_cast<std::uint64_t>(range.highest))
        return range.highest;
    return std::max(static_cast<std::int64_t>(value), range.lowest);
}

std::int64_t numberSetting(std::string_view key, NumberRange range, std::int64_t fallback)
{
    return parseNumberSetting(serviceSetting(key), range).value_or(fallback);
}

std::string serviceSetting(std::string_view key)
{
    std::string variable = "NIMDESK_";
    for (char c : key)
        variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* value = std::getenv(variable.c_str()))
        return value;
    const auto& ini = servicesIni();
    if (auto found = ini.find(std::string(key)); found != ini.end())
        return found->second;
    return builtInServiceSetting(key);
}

} // namespace base
