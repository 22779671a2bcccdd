#include "box/catalogue/Catalogue.h"
#include "box/catalogue/StationTable.h"
#include "box/share/SharePage.h"
#include "base/GbkLiteral.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

using namespace box;

namespace {

const char* const kDoubanShareText =
    "%E5%AE%83%E6%98%AF%E4%B8%80%E6%AC%BE%E8%BD%AF%E4%BB%B6%EF%BC%8C%E4%BD%86%E5%AE%83%E6%9B%B4%E6%98%AF%E4%B8%80"
    "%E7%A7%8D%E7%94%9F%E6%B4%BB%EF%BC%8C%E8%87%AA%E7%94%B1%EF%BC%8C%E6%83%AC%E6%84%8F.%E6%88%91%E6%AD%A3%E5%9C%A8"
    "%E7%94%A8%E5%AE%83%E5%90%AC%E8%B1%86%E7%93%A3%E7%94%B5%E5%8F%B0%E5%91%A2.%20Nimbo%E7%9B%92%E5%AD%90%EF%BC%8C"
    "%E8%AE%A9%E7%94%9F%E6%B4%BB%E6%9B%B4%E7%B2%BE%E5%BD%A9.%20http%3A%2F%2Fnimbobox.cn";

const char* const k4399ShareText =
    "%E5%AE%83%E6%98%AF%E4%B8%80%E6%AC%BE%E8%BD%AF%E4%BB%B6%EF%BC%8C%E4%BD%86%E5%AE%83%E6%9B%B4%E6%98%AF%E4%B8%80"
    "%E7%A7%8D%E7%94%9F%E6%B4%BB%E3%80%82%E6%88%91%E6%AD%A3%E7%94%A8%E5%AE%83%E7%8E%A94399%E5%B0%8F%E6%B8%B8%E6%88"
    "%8F%E5%91%A2.Nimbo%E7%9B%92%E5%AD%90%E8%AE%A9%E7%94%9F%E6%B4%BB%E6%9B%B4%E7%B2%BE%E5%BD%A9.http%3A%2F%2Fnimbobox.cn";

} // namespace

TEST(SharePage, SinaCarriesTheStationNameAsUtf8AndSpacesAsPercent20)
{
    const StationTable stations;
    const Station& douban = stations.station(9);
    const SharePage page = sinaSharePage(entryShareContent(*douban.entry));
    EXPECT_EQ(page.address, std::string("http://v.t.sina.com.cn/share/share.php?appkey=5293046852&title=") + kDoubanShareText
        + "&pic=http://www.nimbobox.cn/pic/yinyue.jpg");
    EXPECT_EQ(page.address.find('+'), std::string::npos);
    EXPECT_EQ(page.width, 600);
    EXPECT_EQ(page.height, 535);
    EXPECT_EQ(page.title, "分享Nimbo盒子到新浪微博"_gbk);
}

TEST(SharePage, TencentTakesItsHostAndKeyFromTheSettings)
{
    const SharePage builtIn = tencentSharePage(entryShareContent(*findEntry(CataloguePanel::Games, "按钮1")));
    EXPECT_EQ(builtIn.address, std::string("http://share.v.t.qq.com/share/share.php?appkey=9e1f6a2d8b7c4053e6d2f9a1b8c3e7d0&title=")
        + k4399ShareText + "&pic=http://www.nimbobox.cn/pic/shenghuo.jpg");
    EXPECT_EQ(builtIn.width, 840);
    EXPECT_EQ(builtIn.height, 730);
    EXPECT_EQ(builtIn.title, "分享Nimbo盒子到腾讯微博"_gbk);

    ScopedVariable host("NIMDESK_TENCENT_SHARE", "http://127.0.0.1:8/share/tencent");
    ScopedVariable key("NIMDESK_TENCENT_SHARE_KEY", "k");
    ScopedVariable site("NIMDESK_VENDOR_SITE", "http://127.0.0.1:8");
    const SharePage local = tencentSharePage(entryShareContent(*findEntry(CataloguePanel::Games, "按钮1")));
    EXPECT_EQ(local.address, std::string("http://127.0.0.1:8/share/tencent/share/share.php?appkey=k&title=") + k4399ShareText
        + "&pic=http://127.0.0.1:8/pic/shenghuo.jpg");
}

TEST(ShareContent, EachKindOfPageHasItsOwnWordingAndPicture)
{
    struct Case {
        CataloguePanel panel;
        const char* control;
        const char* text; // UTF-8
        const char* picture;
    } cases[] = {
        {CataloguePanel::Video, "按钮7", "它是一款软件，但它更是一种生活，自由，惬意。我正用它看五六视频呢. Nimbo盒子让生活更精彩. http://nimbobox.cn", "/pic/dianying.jpg"},
        {CataloguePanel::Life, "按钮4", "它是一款软件，但它更是一种生活。我正用它打开地图呢.Nimbo盒子让生活更精彩.http://nimbobox.cn", "/pic/shenghuo.jpg"},
        {CataloguePanel::Shopping, "按钮10", "它是一款软件，但它更是一种生活。我正用它打开美容达人呢.Nimbo盒子让生活更精彩.http://nimbobox.cn", "/pic/wanggou.jpg"},
        {CataloguePanel::Games, "按钮5", "它是一款软件，但它更是一种生活。我正用它玩7k7k小游戏呢.Nimbo盒子让生活更精彩.http://nimbobox.cn", "/pic/shenghuo.jpg"},
    };
    for (const Case& c : cases) {
        const ShareContent content = entryShareContent(*findEntry(c.panel, c.control));
        EXPECT_EQ(content.shareText, base::utf8ToGbkLossy(c.text));
        EXPECT_EQ(content.sharePicture, std::string("http://www.nimbobox.cn") + c.picture);
    }
}
