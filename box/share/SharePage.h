#pragma once
// The microblog services' public share pages, pre-filled with the share text and picture and
// opened in the microblog web window; the user confirms there.
#include "base/Text.h"
#include "box/share/ShareContent.h"

#include <string>

namespace box {

// Where and how a share page opens.
struct SharePage {
    std::string address;
    int width { 0 };
    int height { 0 };
    base::Text title; // the window's title, GBK
};

// The opacity (of 255) the microblog window keeps once a share page has been opened in it.
inline constexpr int kShareWindowOpacity = 220;

// The Sina Weibo share page: "sina_share" + "/share/share.php?appkey=" + "app_key" + "&title=" +
// urlEncode(shareText) + "&pic=" + sharePicture (as it is), 600 x 535.
SharePage sinaSharePage(const ShareContent& content);

// The Tencent Weibo share page: the same form on "tencent_share" with "tencent_share_key",
// 840 x 730.
SharePage tencentSharePage(const ShareContent& content);

} // namespace box
