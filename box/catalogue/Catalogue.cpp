/*
 * Holds the five panels' shortcut tables as constant arrays and answers questions about one entry.
 * Callers get an entry from catalogueEntries or findEntry as a pointer into these arrays. The
 * other functions derive everything else from that pointer and the service settings: the 1-based
 * number from the entry's place in its array, the picture name from that number, and the address
 * from the site setting plus the path with its placeholders filled in.
 */
#include "box/catalogue/Catalogue.h"

#include "base/Encoding.h"
#include "base/ServiceSettings.h"

#include <algorithm>

namespace box {
namespace {

using enum CataloguePanel;
using enum EntryOpens;
// Shorter name for the marker width, which entryWidth turns into 0.9 of the screen width.
constexpr int kWide = kNinetyPercentOfScreen;

// panel, button, row, column, opens, group, title, width, height, maximise, site, path
constexpr CatalogueEntry kMusic[] = {
    {Music, "按钮1", 1, 1, PlayerWindow, WebGroup::Music, "酷狗音乐", 800, 580, false, "site_kugou", "/hao123.html"},
    {Music, "按钮2", 1, 2, PlayerWindow, WebGroup::Music, "一听音乐", 780, 550, false, "site_1ting", "/api/hao123/"},
    {Music, "按钮3", 1, 3, PlayerWindow, WebGroup::Music, "虾米音乐", 780, 550, false, "site_xiami", "/player/hao123/"},
    {Music, "按钮5", 1, 4, PlayerWindow, WebGroup::Music, "QQ音乐", 800, 580, false, "site_qqmusic", "/"},
    {Music, "按钮4", 2, 1, PlayerWindow, WebGroup::Music, "Ting电台", 800, 580, false, "site_baiduting", "/app/hao123/tingradio/"},
    {Music, "按钮6", 2, 2, PlayerWindow, WebGroup::Music, "酷我电台", 700, 400, false, "site_kuwoplayer", "/webmusic/kuwodt/diantai123.html"},
    {Music, "按钮7", 2, 3, PlayerWindow, WebGroup::Music, "酷狗电台", 580, 310, false, "site_kugoutopics", "/radio/360.htm"},
    {Music, "按钮8", 2, 4, PlayerWindow, WebGroup::Music, "虾米电台", 545, 320, false, "site_xiami", "/kuang/hao123/"},
    {Music, "按钮9", 3, 1, PlayerWindow, WebGroup::Music, "豆瓣电台", 423, 213, false, "site_doubanfm", "/radio"},
    {Music, "按钮10", 3, 2, PlayerWindow, WebGroup::Music, "音悦TV", 800, 550, false, "site_yinyuetai", "/baidu/hao123"},
    {Music, "按钮12", 3, 3, PlayerWindow, WebGroup::Music, "酷我音乐", 680, 510, false, "site_kuwoplayer", "/webmusic/index?f=3603"},
    {Music, "按钮11", 3, 4, PlayerWindow, WebGroup::Music, "多米音乐", 330, 550, false, "site_duomi", "/webapp/"},
};

// Ten entries; the optimised-out site key of the sixth entry's path is itself a "{site_youku}"
// placeholder, filled in by expandPlaceholders.
constexpr CatalogueEntry kVideo[] = {
    {Video, "按钮1", 1, 1, PlayerWindow, WebGroup::Video, "奇艺高清视频", 1024, 710, false, "site_qiyi", "/mini/360.html"},
    {Video, "按钮2", 1, 2, PlayerWindow, WebGroup::Video, "迅雷看看", 1024, 710, false, "site_xunlei", "/channel360/channel360_teleplay_1.html"},
    {Video, "按钮3", 1, 3, PlayerWindow, WebGroup::Video, "搜狐高清电影", 850, 650, false, "site_sohutv", "/upload/360/index.html"},
    {Video, "按钮5", 1, 4, PlayerWindow, WebGroup::Video, "电影网", 1000, 700, false, "site_m1905", "/webapps/qqapp-p-m-360.html"},
    {Video, "按钮4", 2, 1, PlayerWindow, WebGroup::Video, "土豆视频", 1040, 770, false, "site_tudou", "/360api/index.php"},
    {Video, "按钮6", 2, 2, PlayerWindow, WebGroup::Video, "优酷视频", 850, 650, false, "site_youkuredirect",
        "/red/redir.php?tp=1&cp=4002383&cpp=1000324&url={site_youku}/widget/360box/index.html"},
    {Video, "按钮7", 2, 3, PlayerWindow, WebGroup::Video, "五六视频", 980, 695, false, "site_56", "/randplay360/"},
    {Video, "按钮8", 2, 4, PlayerWindow, WebGroup::Video, "凤凰视频", 980, 700, false, "site_ifeng", "/app/"},
    {Video, "按钮9", 3, 1, PlayerWindow, WebGroup::Video, "酷六视频", 800, 730, false, "site_ku6", "/service/juchang/filmlist/s0o1-p0.html?360src=360se"},
    {Video, "按钮10", 3, 2, PlayerWindow, WebGroup::Video, "PPTV直播", 1024, 600, false, "site_pptv", "/360/live.php?360src=360se"},
};

constexpr CatalogueEntry kLife[] = {
    {Life, "按钮1", 1, 1, BrowseWindow, WebGroup::LifeAndShopping, "新浪微博", kWide, 650, false, "site_sinaweibo", "/"},
    {Life, "按钮2", 1, 2, BrowseWindow, WebGroup::LifeAndShopping, "腾迅微博", kWide, 650, false, "site_tencentweibo", "/"},
    {Life, "按钮3", 1, 3, BrowseWindow, WebGroup::LifeAndShopping, "人人网", kWide, 650, false, "site_renren", "/"},
    {Life, "按钮5", 1, 4, BrowseWindow, WebGroup::LifeAndShopping, "开心网", kWide, 650, false, "site_kaixin001", "/"},
    {Life, "按钮4", 2, 1, BrowseWindow, WebGroup::LifeAndShopping, "地图", 794, 566, true, "site_51ditu", "/uu3/51ditu.html"},
    {Life, "按钮6", 2, 2, BrowseWindow, WebGroup::LifeAndShopping, "去哪儿订机票", 770, 600, false, "site_qunar", "/site/index.htm?only=flight&ex_track=ap_12efb79c525"},
    {Life, "按钮7", 2, 3, BrowseWindow, WebGroup::LifeAndShopping, "查询火车时刻表", 790, 630, false, "site_kuxun", "/?fromid=Kapc360cn-S1205011-T1183881"},
    {Life, "按钮8", 2, 4, BrowseWindow, WebGroup::LifeAndShopping, "美食天下", 810, 595, false, "site_meishichina", "/app360.php?360src=360se"},
    {Life, "按钮9", 3, 1, BrowseWindow, WebGroup::LifeAndShopping, "58同城", 820, 600, false, "site_58", "/360"},
    {Life, "按钮10", 3, 2, BrowseWindow, WebGroup::LifeAndShopping, "百度", kWide, 650, true, "site_baidu", "/"},
    {Life, "按钮11", 3, 3, BrowseWindow, WebGroup::LifeAndShopping, "纵横中文网", 830, 650, false, "site_zongheng", "/qplus/index"},
    {Life, "按钮12", 3, 4, Browser, WebGroup::None, "", 0, 0, false, "site_rt", "/hot/food/"},
};

// Three of these paths carry "{affiliate_pid}", so entryLink refuses them unless that setting is
// eight digits.
constexpr CatalogueEntry kShopping[] = {
    {Shopping, "按钮1", 1, 1, BrowseWindow, WebGroup::LifeAndShopping, "网购商城导航", 700, 600, false, "site_shopping_guide", "/nimdesk/mall.php"},
    {Shopping, "按钮5", 1, 2, Browser, WebGroup::ShoppingLinks, "", 0, 0, false, "site_taobao", "/go/chn/tbk_channel/channelcode.php?pid=mm_{affiliate_pid}_0_0&eventid=101329"},
    {Shopping, "按钮2", 1, 3, Browser, WebGroup::None, "", 0, 0, false, "site_shopping_guide", "/core/pictorial/index1.php?type=browser"},
    {Shopping, "按钮10", 1, 4, BrowseWindow, WebGroup::LifeAndShopping, "美容达人", 800, 600, false, "site_shopping_guide", "/nimdesk/mrdr.php"},
    {Shopping, "按钮4", 2, 1, Browser, WebGroup::None, "", 0, 0, false, "vendor_site", "/haibao.htm"},
    {Shopping, "按钮6", 2, 2, Browser, WebGroup::ShoppingLinks, "", 0, 0, false, "site_tmall", "/go/chn/tbk_channel/tmall_new.php?pid=mm_{affiliate_pid}_0_0&eventid=101334"},
    {Shopping, "按钮9", 2, 3, Browser, WebGroup::None, "", 0, 0, false, "site_group_buying", "/"},
    {Shopping, "按钮7", 2, 4, Browser, WebGroup::ShoppingLinks, "", 0, 0, false, "site_taobao", "/go/chn/tbk_channel/man.php?pid=mm_{affiliate_pid}_0_0&eventid=101330"},
};

// The Screenshot entry has no title, size, site key or path.
constexpr CatalogueEntry kGames[] = {
    {Games, "按钮5", 1, 1, GameWindow, WebGroup::Games, "7k7k小游戏", 1030, 730, false, "site_7k7k", "/widget/360desktop/"},
    {Games, "按钮1", 1, 2, GameWindow, WebGroup::Games, "4399小游戏", 850, 670, false, "site_4399", "/360game/"},
    {Games, "按钮2", 1, 3, Screenshot, WebGroup::Games, "", 0, 0, false, "", ""},
};

constexpr std::string_view kPublisherIdKey = "affiliate_pid";

// The return after the switch is reached only for a value outside the five enumerators.
std::string_view panelFileName(CataloguePanel panel)
{
    switch (panel) {
    case Music: return "musicpanel";
    case Video: return "videopanel";
    case Life: return "lifepanel";
    case Shopping: return "shoppingpanel";
    case Games: return "gamespanel";
    }
    return "";
}

// As in panelFileName, the final return serves values outside the enumerators.
ShareKind shareKindOf(CataloguePanel panel)
{
    switch (panel) {
    case Music: return ShareKind::Music;
    case Video: return ShareKind::Video;
    case Life: return ShareKind::Life;
    case Shopping: return ShareKind::Shopping;
    case Games: return ShareKind::Game;
    }
    return ShareKind::Life;
}

// `path` with each "{key}" replaced by that setting; the publisher id is checked on the way.
EntryLink expandPlaceholders(std::string_view path)
{
    // Each pass copies the text before the next "{", then that key's setting, and drops everything
    // through "}". For "/a?url={site_youku}/b", the first pass gives "/a?url=" plus the setting,
    // and the second copies "/b" and stops.
    EntryLink link;
    while (!path.empty()) {
        const auto open = path.find('{');
        // A "}" before the "{" is skipped because the search starts at `open`. If `open` is npos,
        // this search also gives npos.
        const auto close = path.find('}', open);
        // With no "{", or with a "{" that has no closing "}", the rest is copied literally.
        if (open == std::string_view::npos || close == std::string_view::npos) {
            link.address += path;
            break;
        }
        const std::string_view key = path.substr(open + 1, close - open - 1);
        const std::string value = base::serviceSetting(key);
        // The publisher id is checked at every occurrence, and one bad value discards the whole
        // address built so far. Other settings are inserted as they are.
        if (key == kPublisherIdKey && !isValidPublisherId(value))
            return {{}, LinkError::BadPublisherId};
        link.address += path.substr(0, open);
        link.address += value;
        path.remove_prefix(close + 1);
    }
    return link;
}

} // namespace

// The arrays are static, so the span and any pointer into it stay valid for the program's life.
std::span<const CatalogueEntry> catalogueEntries(CataloguePanel panel)
{
    switch (panel) {
    case Music: return kMusic;
    case Video: return kVideo;
    case Life: return kLife;
    case Shopping: return kShopping;
    case Games: return kGames;
    }
    return {};
}

// Linear search that returns the first entry whose control name matches. Because the pointer is
// into the panel's array, it can be passed to shortcutNumber.
const CatalogueEntry* findEntry(CataloguePanel panel, std::string_view control)
{
    const auto entries = catalogueEntries(panel);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& entry) { return entry.control == control; });
    return found == entries.end() ? nullptr : &*found;
}

// Pointer arithmetic, so `entry` must be an element of its panel's array, not a copy. For example,
// the fifth element of the video array gives 5.
int shortcutNumber(const CatalogueEntry& entry)
{
    return static_cast<int>(&entry - catalogueEntries(entry.panel).data()) + 1;
}

base::Text entryTitle(const CatalogueEntry& entry)
{
    return base::utf8ToGbkLossy(entry.title);
}

// Truncates toward zero: on a 1366-pixel screen, 1229.4 becomes 1229. Any other width, including
// the 0 of browser entries, is returned as it is.
int entryWidth(const CatalogueEntry& entry, int screenWidth)
{
    if (entry.width != kNinetyPercentOfScreen)
        return entry.width;
    return static_cast<int>(screenWidth * 0.9);
}

bool isValidPublisherId(std::string_view id)
{
    // Counts bytes, so "1234567", "1234567a" and any multibyte UTF-8 character all fail.
    return id.size() == 8 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

EntryLink entryLink(const CatalogueEntry& entry)
{
    // The site is checked before the path, so NotConfigured wins over BadPublisherId.
    const std::string site = base::serviceSetting(entry.siteKey);
    if (site.empty())
        return {{}, LinkError::NotConfigured};
    EntryLink link = expandPlaceholders(entry.path);
    // The site is prepended only on success, so a refused link keeps an empty address.
    if (link)
        link.address.insert(0, site);
    return link;
}

ShareContent entryShareContent(const CatalogueEntry& entry)
{
    // The share kind follows the panel, and the title goes in already converted to GBK.
    return shareContentFor(shareKindOf(entry.panel), entryTitle(entry));
}

std::string shortcutPicture(const CatalogueEntry& entry, std::string_view state)
{
    // For the third games entry with state "over", this gives "gamespanel_shortcut3_over.png";
    // `state` is inserted unchecked.
    return std::string(panelFileName(entry.panel)) + "_shortcut" + std::to_string(shortcutNumber(entry)) + "_" + std::string(state) + ".png";
}

} // namespace box
