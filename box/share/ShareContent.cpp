/*
 * Builds the share text and picture for the catalogue kind opened last: a fixed GBK sentence per
 * kind with the page title spliced in, followed by the vendor_home address, plus a picture path
 * under vendor_site.
 */
#include "box/share/ShareContent.h"

#include "base/GbkLiteral.h"
#include "base/ServiceSettings.h"

namespace box {

ShareContent shareContentFor(ShareKind kind, const base::Text& title)
{
    // The punctuation differs from kind to kind on purpose: these are the texts users have seen.
    const base::Text home = base::serviceSetting("vendor_home");
    // A plain string, since it only prefixes the picture address and never joins the GBK text.
    const std::string site = base::serviceSetting("vendor_site");
    switch (kind) {
    case ShareKind::Music:
        return {"它是一款软件，但它更是一种生活，自由，惬意.我正在用它听"_gbk + title + "呢. Nimbo盒子，让生活更精彩. "_gbk + home, site + "/pic/yinyue.jpg"};
    case ShareKind::Video:
        return {"它是一款软件，但它更是一种生活，自由，惬意。我正用它看"_gbk + title + "呢. Nimbo盒子让生活更精彩. "_gbk + home, site + "/pic/dianying.jpg"};
    case ShareKind::Life:
        return {"它是一款软件，但它更是一种生活。我正用它打开"_gbk + title + "呢.Nimbo盒子让生活更精彩."_gbk + home, site + "/pic/shenghuo.jpg"};
    case ShareKind::Shopping:
        return {"它是一款软件，但它更是一种生活。我正用它打开"_gbk + title + "呢.Nimbo盒子让生活更精彩."_gbk + home, site + "/pic/wanggou.jpg"};
    // Game reuses the Life picture.
    case ShareKind::Game:
        return {"它是一款软件，但它更是一种生活。我正用它玩"_gbk + title + "呢.Nimbo盒子让生活更精彩."_gbk + home, site + "/pic/shenghuo.jpg"};
    }
    // Reached only for a value outside the five kinds: the text and picture are both empty.
    return {};
}

} // namespace box
