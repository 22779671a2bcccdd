/*
 * Resolves a named setting in three layers: the environment first, then the [services] section of
 * services.ini in the program's folder, then the built-in table. The INI file is read and parsed
 * once per process under std::call_once, and the cached map serves every later call. Parsing uses
 * the shared INI line scanner, so sections, entries and comments follow the same rules as the
 * program's other INI readers.
 */
#include "base/ServiceSettings.h"

#include "base/IniText.h"

#include "platform/files/ProgramDirectory.h"

#include <algorithm>
#include <cctype>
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

// Searched linearly by key, and the first match wins. Keys are lower case; serviceSetting
// upper-cases them to build environment variable names.
constexpr Default kDefaults[] = {
    {"api_base", "http://api.t.sina.com.cn/"},
    {"app_key", "5293046852"},
    {"app_secret", "7b32689bc69a0b8b7598e261f989842c"},
    {"vendor_site", "http://www.nimbobox.cn"},
    {"vendor_home", "http://nimbobox.cn"},
    {"update_base", "http://www.nimbobox.cn/update/"},
    {"update_pubkey", ""},
    {"vendor_weibo", "http://weibo.com/nimbobox"},
    {"box_program_name", "nimdesk"},
    {"update_download_timeout_ms", "3600000"},
    {"sina_share", "http://v.t.sina.com.cn"},
    {"sina_site", "http://t.sina.com.cn"},
    {"tencent_share", "http://share.v.t.qq.com"},
    {"tencent_share_key", "9e1f6a2d8b7c4053e6d2f9a1b8c3e7d0"},
    {"affiliate_pid", "30518264"},
    // The catalogue's sites: scheme, host and any leading path the catalogue's paths follow.
    {"site_kugou", "http://www.kugou.com"},
    {"site_1ting", "http://www.1ting.com"},
    {"site_xiami", "http://www.xiami.com"},
    {"site_qqmusic", "http://y.qq.com"},
    {"site_baiduting", "http://ting.baidu.com"},
    {"site_kuwoplayer", "http://player.kuwo.cn"},
    {"site_kugoutopics", "http://topic.kugou.com"},
    {"site_doubanfm", "http://douban.fm"},
    {"site_yinyuetai", "http://www.yinyuetai.com"},
    {"site_duomi", "http://app.duomi.com"},
    {"site_qiyi", "http://www.qiyi.com"},
    {"site_xunlei", "http://kankan.xunlei.com"},
    {"site_sohutv", "http://tv.sohu.com"},
    {"site_m1905", "http://www.m1905.com"},
    {"site_tudou", "http://www.tudou.com"},
    {"site_youkuredirect", "http://c.youku.com"},
    {"site_youku", "http://www.youku.com"},
    {"site_56", "http://www.56.com"},
    {"site_ifeng", "http://v.ifeng.com"},
    {"site_ku6", "http://www.ku6.com"},
    {"site_pptv", "http://app.pptv.com"},
    {"site_sinaweibo", "http://weibo.com"},
    {"site_tencentweibo", "http://t.qq.com"},
    {"site_renren", "http://www.renren.com"},
    {"site_kaixin001", "http://www.kaixin001.com"},
    {"site_51ditu", "http://www.51ditu.com"},
    {"site_qunar", "http://data.qunar.com"},
    {"site_kuxun", "http://huoche.kuxun.cn"},
    {"site_meishichina", "http://www.meishichina.com"},
    {"site_58", "http://app.58.com"},
    {"site_baidu", "http://www.baidu.com"},
    {"site_zongheng", "http://www.zongheng.com"},
    {"site_rt", "http://www.rtmeishi.com"},
    {"site_shopping_guide", "http://www.dajiazaimai.com"},
    {"site_group_buying", "http://www.tazzi.com"},
    {"site_taobao", "http://www.taobao.com"},
    {"site_tmall", "http://www.tmall.com"},
    {"site_7k7k", "http://www.7k7k.com"},
    {"site_4399", "http://www.4399.com"},
    {"http_connect_timeout_ms", "10000"},
    {"http_transfer_timeout_ms", "60000"},
    {"http_stall_timeout_ms", "30000"},
};

const std::map<std::string, std::string>& servicesIni()
{
    static std::map<std::string, std::string> values;
    static std::once_flag loaded;
    // When the file is missing or unreadable the map stays empty. Because call_once does not run
    // again, a file created later in the run is never read.
    std::call_once(loaded, [] {
        std::ifstream file(platform::programDirectory() + "/services.ini", std::ios::binary);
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
    // Entries before any section header are skipped. The section name must equal "services"
    // exactly, so "[Services]" does not count. A later [services] section turns reading back on,
    // and a repeated key keeps its last value.
    bool inServices = false;
    for (const IniLine& line : scanIniLines(iniText)) {
        if (line.kind == IniLine::Kind::Section)
            inServices = line.name == "services";
        else if (inServices && line.kind == IniLine::Kind::Entry)
            values[std::string(line.name)] = std::string(line.value);
    }
    return values;
}

std::string builtInServiceSetting(std::string_view key)
{
    auto found = std::find_if(std::begin(kDefaults), std::end(kDefaults), [&](const Default& d) { return d.key == key; });
    return found == std::end(kDefaults) ? std::string() : std::string(found->value);
}

std::string serviceSetting(std::string_view key)
{
    // For the key "api_base" the variable is NIMDESK_API_BASE. A variable that is set but empty
    // still wins and gives an empty string.
    std::string variable = "NIMDESK_";
    for (char c : key)
        variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* value = std::getenv(variable.c_str()))
        return value;
    // Lookup uses the key exactly as given, with no case folding, matching the trimmed keys stored
    // by parseServicesIni.
    const auto& ini = servicesIni();
    if (auto found = ini.find(std::string(key)); found != ini.end())
        return found->second;
    return builtInServiceSetting(key);
}

} // namespace base
