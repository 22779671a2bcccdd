/*
 * Builds the two microblog share-page addresses from one template, each with its own host and
 * app-key setting, and pairs each with its window size and GBK title.
 */
#include "box/share/SharePage.h"

#include "base/GbkLiteral.h"
#include "base/ServiceSettings.h"
#include "http/UrlCodec.h"

namespace box {
namespace {

std::string shareAddress(std::string_view hostKey, std::string_view appKeyKey, const ShareContent& content)
{
    // Only the share text is URL-encoded; the host, app key and picture address go in exactly as
    // read.
    return base::serviceSetting(hostKey) + "/share/share.php?appkey=" + base::serviceSetting(appKeyKey)
        + "&title=" + http::urlEncode(content.shareText) + "&pic=" + content.sharePicture;
}

} // namespace

SharePage sinaSharePage(const ShareContent& content)
{
    return {shareAddress("sina_share", "app_key", content), 600, 535, "分享Nimbo盒子到新浪微博"_gbk};
}

SharePage tencentSharePage(const ShareContent& content)
{
    return {shareAddress("tencent_share", "tencent_share_key", content), 840, 730, "分享Nimbo盒子到腾讯微博"_gbk};
}

} // namespace box
