/*
 * Builds the UTF-8 microblog answers that the load benchmarks parse. Two record builders each open
 * an element and leave it unclosed, so each caller picks the nesting: the account answer puts the
 * status inside the user, and the timeline puts each user inside its status. The lookup paths are
 * defined beside them.
 */
#include "bench/xml/BenchDocuments.h"

namespace xml::bench {
namespace {

// Opens <user> and writes its fields but not the closing tag. Each field named in kAccountPaths
// occurs here once, and idText makes the id, names, domain and links differ per record.
std::string userRecord(long long id)
{
    std::string idText = std::to_string(id);
    return "<user>\n"
           "  <id>" + idText + "</id>\n"
           "  <screen_name>微博用户" + idText + "</screen_name>\n"
           "  <name>微博用户" + idText + "</name>\n"
           "  <province>11</province>\n"
           "  <city>8</city>\n"
           "  <location>北京 海淀区</location>\n"
           "  <description>喜欢音乐、电影和旅行。每天分享一点生活里的小事情。</description>\n"
           "  <url>http://blog.example.com/" + idText + "</url>\n"
           "  <profile_image_url>http://tp1.example.com/" + idText + "/50/1.jpg</profile_image_url>\n"
           "  <domain>user" + idText + "</domain>\n"
           "  <gender>m</gender>\n"
           "  <followers_count>1834</followers_count>\n"
           "  <friends_count>256</friends_count>\n"
           "  <statuses_count>4210</statuses_count>\n"
           "  <favourites_count>37</favourites_count>\n"
           "  <created_at>Fri Aug 28 00:00:00 +0800 2009</created_at>\n"
           "  <following>false</following>\n"
           "  <verified>false</verified>\n"
           "  <allow_all_act_msg>false</allow_all_act_msg>\n"
           "  <geo_enabled>true</geo_enabled>\n";
}

std::string statusRecord(long long id)
{
    // The seconds digit comes from the id's last digit, so id 3442212353210475 gives 21:13:05.
    // Like userRecord, this leaves <status> open.
    std::string idText = std::to_string(id);
    return "<status>\n"
           "  <created_at>Sat May 05 21:13:0" + std::to_string(id % 10) + " +0800 2012</created_at>\n"
           "  <id>" + idText + "</id>\n"
           "  <text>今天天气不错，和朋友一起去公园散步，拍了很多照片。晚上回家看了一部老电影，感觉很好！#周末# http://t.example.cn/" + idText + "</text>\n"
           "  <source>\n    <a href=\"http://weibo.example.com/\">新浪微博</a>\n  </source>\n"
           "  <favorited>false</favorited>\n"
           "  <truncated>false</truncated>\n"
           "  <in_reply_to_status_id></in_reply_to_status_id>\n"
           "  <in_reply_to_user_id></in_reply_to_user_id>\n"
           "  <in_reply_to_screen_name></in_reply_to_screen_name>\n"
           "  <thumbnail_pic>http://ww1.example.cn/thumbnail/" + idText + ".jpg</thumbnail_pic>\n"
           "  <geo/>\n";
}

} // namespace

const std::array<const char*, 18> kAccountPaths {
    "user/id/", "user/screen_name/", "user/name/", "user/province/", "user/city/", "user/location/",
    "user/description/", "user/url/", "user/profile_image_url/", "user/gender/", "user/followers_count/",
    "user/friends_count/", "user/statuses_count/", "user/favourites_count/", "user/created_at/",
    "user/following/", "user/verified/", "user/domain/",
};

std::string accountAnswer()
{
    // The status is closed before the user, so it sits inside the user record and the user's own
    // fields still come first under "user".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + userRecord(1904178193) + "  " + statusRecord(3442212353210475)
        + "  </status>\n</user>\n";
}

std::string timelineAnswer(std::size_t bytes)
{
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<statuses>\n";
    // The size is checked before each record, so the text before the closing tag is at least
    // `bytes` long; with 0 the result is an empty statuses element. The user id keeps the last
    // eight digits of the status id, 53210475 for the first.
    for (long long id = 3442212353210475; document.size() < bytes; ++id)
        document += statusRecord(id) + userRecord(id % 100000000) + "</user>\n</status>\n";
    return document + "</statuses>\n";
}

} // namespace xml::bench
