/*
 * Checks the catalogue tables and their link and size helpers without opening any window. Each of
 * the five panels must hold a fixed number of entries, unique by control and by grid cell, and
 * findEntry must hand back the same entry object the panel listing exposes. entryWidth, entryLink,
 * shortcutPicture and entryTitle are compared with fixed expectations. Link addresses are built
 * from environment settings, which ScopedVariable sets for one scope only. Entries opening inside
 * the app carry a title; browser and screenshot entries carry none.
 */
#include "box/catalogue/Catalogue.h"
#include "base/GbkLiteral.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace box;

namespace {

// Kept in the same order as the sizes array in the first test, index for index.
constexpr CataloguePanel kPanels[] = {CataloguePanel::Music, CataloguePanel::Video, CataloguePanel::Life, CataloguePanel::Shopping, CataloguePanel::Games};

} // namespace

TEST(Catalogue, EveryPanelHoldsItsButtonsOnceEachInPlaceAndEveryLinkOpens)
{
    // Expected entry counts in kPanels order: music 12, video 10, life 12, shopping 8, games 3.
    const std::size_t sizes[] = {12, 10, 12, 8, 3};
    for (std::size_t p = 0; p < std::size(kPanels); ++p) {
        const auto entries = catalogueEntries(kPanels[p]);
        EXPECT_EQ(entries.size(), sizes[p]);
        std::set<std::string_view> controls;
        std::set<std::pair<int, int>> places;
        for (const CatalogueEntry& entry : entries) {
            // set::insert reports false on a duplicate, so a repeated control name or grid cell
            // fails here.
            EXPECT_TRUE(controls.insert(entry.control).second) << entry.control;
            EXPECT_TRUE(places.insert({entry.row, entry.column}).second) << entry.control;
            // Addresses are compared, not values, so findEntry must return the very entry the
            // panel listing holds.
            EXPECT_EQ(findEntry(entry.panel, entry.control), &entry);
            const bool inApp = entry.opens != EntryOpens::Browser && entry.opens != EntryOpens::Screenshot;
            EXPECT_EQ(inApp, !entry.title.empty()) << entry.control;
            // Screenshot entries have no link to check.
            if (entry.opens == EntryOpens::Screenshot)
                continue;
            const EntryLink link = entryLink(entry);
            EXPECT_TRUE(link) << entry.control;
            // rfind from position 0 only looks at the start, so this is a prefix test.
            EXPECT_EQ(link.address.rfind("http://", 0), 0u) << "the browser opens only web addresses: " << link.address;
        }
    }
    // Games holds three entries, so a ninth button is absent and findEntry returns null.
    EXPECT_EQ(findEntry(CataloguePanel::Games, "按钮9"), nullptr);
}

TEST(Catalogue, NinetyPercentEntriesTakeTheirWidthFromTheScreen)
{
    struct Case {
        const char* control;
        int width;
        int height;
        bool maximise;
    } cases[] = {
        {"按钮1", 1152, 650, false}, {"按钮2", 1152, 650, false}, {"按钮3", 1152, 650, false},
        {"按钮5", 1152, 650, false}, {"按钮10", 1152, 650, true}, {"按钮4", 794, 566, true},
    };
    for (const Case& c : cases) {
        const CatalogueEntry& entry = *findEntry(CataloguePanel::Life, c.control);
        // The 90% entries take 1280 x 0.9 = 1152, while the fourth case keeps its fixed 794.
        EXPECT_EQ(entryWidth(entry, 1280), c.width) << c.control;
        EXPECT_EQ(entry.height, c.height);
        EXPECT_EQ(entry.maximise, c.maximise);
    }
    // 1366 x 0.9 = 1229.4, and 1229 is expected, so the width is cut, not rounded.
    EXPECT_EQ(entryWidth(*findEntry(CataloguePanel::Life, "按钮1"), 1366), 1229) << "truncated, not rounded";
}

TEST(Catalogue, AddressesFollowTheirSiteSettings)
{
    // Only the video entry reads these two settings: its address is built from the first, with the
    // second nested in its url query. The other cases have fixed addresses.
    ScopedVariable youkuRedirect("NIMDESK_SITE_YOUKUREDIRECT", "http://127.0.0.1:7/site/youkuredirect");
    ScopedVariable youku("NIMDESK_SITE_YOUKU", "http://127.0.0.1:7/site/youku");
    struct Case {
        CataloguePanel panel;
        const char* control;
        const char* address;
    } cases[] = {
        {CataloguePanel::Music, "按钮1", "http://www.kugou.com/hao123.html"},
        {CataloguePanel::Music, "按钮12", "http://player.kuwo.cn/webmusic/index?f=3603"},
        {CataloguePanel::Video, "按钮6", "http://127.0.0.1:7/site/youkuredirect/red/redir.php?tp=1&cp=4002383&cpp=1000324&url="
                                         "http://127.0.0.1:7/site/youku/widget/360box/index.html"},
        {CataloguePanel::Life, "按钮12", "http://www.rtmeishi.com/hot/food/"},
        {CataloguePanel::Shopping, "按钮4", "http://www.nimbobox.cn/haibao.htm"},
        {CataloguePanel::Shopping, "按钮5", "http://www.taobao.com/go/chn/tbk_channel/channelcode.php?pid=mm_30518264_0_0&eventid=101329"},
        {CataloguePanel::Shopping, "按钮6", "http://www.tmall.com/go/chn/tbk_channel/tmall_new.php?pid=mm_30518264_0_0&eventid=101334"},
        {CataloguePanel::Shopping, "按钮7", "http://www.taobao.com/go/chn/tbk_channel/man.php?pid=mm_30518264_0_0&eventid=101330"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryLink(*findEntry(c.panel, c.control)).address, c.address);

    // With the variable set empty, the games entry reports NotConfigured instead of an address.
    ScopedVariable unset("NIMDESK_SITE_4399", "");
    EXPECT_EQ(entryLink(*findEntry(CataloguePanel::Games, "按钮1")).error, LinkError::NotConfigured);
}

TEST(Catalogue, AffiliateLinksOpenOnlyWithAnEightDigitPublisherId)
{
    // Refused ids: empty, seven digits, nine digits, a trailing letter, a full-width digit, extra
    // query text and an inner space.
    const char* refused[] = {"", "3051826", "305182640", "3051826x", "1234567８", "30518264&pid=mm_1", "3051 264"};
    const CatalogueEntry& channel = *findEntry(CataloguePanel::Shopping, "按钮5");
    for (const char* id : refused) {
        ScopedVariable publisher("NIMDESK_AFFILIATE_PID", id);
        const EntryLink link = entryLink(channel);
        EXPECT_EQ(link.error, LinkError::BadPublisherId) << id;
        EXPECT_TRUE(link.address.empty());
    }
    // Eight digits, leading zeros included, are placed as given between mm_ and _0_0.
    ScopedVariable publisher("NIMDESK_AFFILIATE_PID", "00000001");
    EXPECT_EQ(entryLink(channel).address, "http://www.taobao.com/go/chn/tbk_channel/channelcode.php?pid=mm_00000001_0_0&eventid=101329");
    EXPECT_TRUE(entryLink(*findEntry(CataloguePanel::Shopping, "按钮1"))) << "other shopping links need no publisher id";
}

TEST(Catalogue, ShortcutPicturesFollowCatalogueOrder)
{
    // Picture numbers follow catalogue order, not the control's own number: music 按钮11 maps to
    // shortcut12 and games 按钮2 to shortcut3.
    EXPECT_EQ(shortcutPicture(*findEntry(CataloguePanel::Music, "按钮1"), "normal"), "musicpanel_shortcut1_normal.png");
    EXPECT_EQ(shortcutPicture(*findEntry(CataloguePanel::Music, "按钮11"), "over"), "musicpanel_shortcut12_over.png");
    EXPECT_EQ(shortcutPicture(*findEntry(CataloguePanel::Games, "按钮2"), "normal"), "gamespanel_shortcut3_normal.png");
    EXPECT_EQ(entryTitle(*findEntry(CataloguePanel::Life, "按钮2")), "腾迅微博"_gbk);
}
