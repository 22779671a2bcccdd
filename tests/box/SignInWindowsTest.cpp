// The user button's sign-in through the windows: the vendor's page, the resumed pair, the refused
// pair, a foreign page, the card and the sign-out.
#include "AccountBox.h"
#include "box/windows/WebWindow.h"
#include "platform/ui/Messages.h"

#include <filesystem>

namespace {

namespace ui = platform::ui;

class SigninWindows : public boxtest::AccountBox {
protected:
    ui::Window signInView() { return window("MicroblogWindow").control("互联网浏览器1"); }

    // Everything the box wrote into its folder, as one text.
    std::string filesWritten() const
    {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder()))
            if (entry.is_regular_file())
                all += base::asView(*platform::files::readFile(entry.path().string(), 1 << 24));
        return all;
    }
};

TEST_F(SigninWindows, FirstSignInThroughThePageThenTheNextStartResumes)
{
    startBox();
    clickUserButton();
    ASSERT_TRUE(shell->isLoaded("MicroblogWindow"));
    EXPECT_TRUE(visible("MicroblogWindow"));
    ASSERT_FALSE(screen.navigations().empty());
    EXPECT_EQ(screen.navigations().back().address, site() + "/sina1/");

    const std::string returnAddress = returnAddressFromPages();
    screen.fireWebViewEvent(signInView(), ui::WVN_PAGELOADED, site() + "/sina1/login");
    EXPECT_TRUE(screen.fireWebViewEvent(signInView(), ui::WVN_NAVIGATING, returnAddress)) << "the box keeps the pair";
    EXPECT_TRUE(visible("AvatarWindow")) << "the loading picture while signing in";
    EXPECT_FALSE(account().signedIn());
    ASSERT_TRUE(waitFor([this] { return account().signedIn(); })) << notice();

    EXPECT_FALSE(shell->isLoaded("MicroblogWindow"));
    EXPECT_TRUE(visible("AccountStrip"));
    EXPECT_TRUE(visible("AccountCard"));
    EXPECT_FALSE(window("AccountCard").controlText("微博名字").empty());
    EXPECT_EQ(window("AccountCard").controlText("粉丝"), "12");
    EXPECT_EQ(account().accountId(), "1000001");
    EXPECT_EQ(account().genderWord(), "女人"_gbk);
    EXPECT_EQ(shell->state().pinned, 0);

    const box::TokenPair pair = account().pairInUse();
    ASSERT_TRUE(pair.complete());
    const std::string written = filesWritten();
    EXPECT_NE(written.find("uid=1000001"), std::string::npos) << written;
    EXPECT_EQ(written.find(pair.token), std::string::npos) << "no token in any file";
    EXPECT_EQ(written.find(pair.secret), std::string::npos) << "no secret in any file";

    // The next start resumes with the stored pair and never shows the page.
    startBox();
    EXPECT_FALSE(account().signedIn());
    clickUserButton();
    EXPECT_FALSE(shell->isLoaded("MicroblogWindow"));
    ASSERT_TRUE(waitFor([this] { return account().signedIn(); })) << notice();
    EXPECT_EQ(account().pairInUse(), pair);

    // The sign-out button forgets the stored sign-in: the next click opens the page.
    clickButton("AccountStrip", "按钮1");
    EXPECT_FALSE(account().signedIn());
    EXPECT_FALSE(visible("AccountCard"));
    EXPECT_FALSE(visible("AvatarWindow"));
    ASSERT_TRUE(waitFor([this] { return !std::filesystem::exists(userIni()); }));
    clickUserButton();
    EXPECT_TRUE(shell->isLoaded("MicroblogWindow"));
}

TEST_F(SigninWindows, WithoutASecretStoreThePairLastsForTheRunAndTheUserIsTold)
{
    withSecretStore = false;
    startBox();
    signInWithStandinPair();
    EXPECT_EQ(notice(), box::StoredSignIn::notStoredNotice());
    const std::string written = filesWritten();
    EXPECT_EQ(written.find(testsupport::StandinServer::kAccessToken), std::string::npos) << written;
    EXPECT_EQ(written.find(testsupport::StandinServer::kAccessSecret), std::string::npos) << "the old pair left the file";

    startBox();
    clickUserButton();
    EXPECT_TRUE(waitUntilSignInEnds());
    EXPECT_FALSE(account().signedIn());
    EXPECT_TRUE(shell->isLoaded("MicroblogWindow")) << "nothing outlived the run: the page opens";
}

TEST_F(SigninWindows, ARefusedStoredPairSignsOutAndTheNextClickOpensThePage)
{
    plantLegacyPair("not-a-token", "not-a-secret");
    startBox();
    clickUserButton();
    EXPECT_FALSE(shell->isLoaded("MicroblogWindow")) << "a stored pair never opens the page";
    ASSERT_TRUE(waitUntilSignInEnds());
    EXPECT_FALSE(account().signedIn());
    // The session check already refuses the pair: its answer is an error document, not an account.
    EXPECT_EQ(notice(), base::Text(12, ' ') + "授权失败，请重新登陆。"_gbk + base::Text(11, ' '));
    EXPECT_FALSE(std::filesystem::exists(userIni()));
    EXPECT_FALSE(visible("AvatarWindow"));
    EXPECT_EQ(shell->state().pinned, 0);

    clickUserButton();
    EXPECT_TRUE(shell->isLoaded("MicroblogWindow"));
}

TEST_F(SigninWindows, OnlyTheVendorsPagesHandOverAPair)
{
    startBox();
    clickUserButton();
    const std::string returnAddress = returnAddressFromPages();
    struct Case {
        std::string shownPage;
        std::string address;
    };
    const Case ignored[] = {
        { "http://evil.test/page", returnAddress },              // a foreign page sends the box there
        { site() + "/sina1/", "http://evil.test/sina1/put.php?a||b" }, // the address is on a foreign host
        { site() + "/sina1/", site() + "/sina1/put.php?abc||" },  // no secret
        { site() + "/sina1/", site() + "/sina1/put.php?a||b?c" }, // a second "?"
    };
    for (const Case& c : ignored) {
        screen.fireWebViewEvent(signInView(), ui::WVN_PAGELOADED, c.shownPage);
        EXPECT_FALSE(screen.fireWebViewEvent(signInView(), ui::WVN_NAVIGATING, c.address)) << c.address;
        EXPECT_FALSE(account().signingIn()) << c.address;
        EXPECT_TRUE(visible("MicroblogWindow")) << c.address;
    }
    EXPECT_FALSE(std::filesystem::exists(userIni()));

    screen.fireWebViewEvent(signInView(), ui::WVN_PAGELOADED, site() + "/sina1/login");
    EXPECT_TRUE(screen.fireWebViewEvent(signInView(), ui::WVN_NAVIGATING, returnAddress));
    ASSERT_TRUE(waitFor([this] { return account().signedIn(); })) << notice();
}

TEST_F(SigninWindows, AvatarClickOpensTheAccountsPageOnlyOnceSignedIn)
{
    startBox();
    shell->show("AvatarWindow");
    pressControl("AvatarWindow", "头像");
    EXPECT_TRUE(screen.browserOpens().empty()) << "the loading picture does nothing";
    shell->hide("AvatarWindow"); // it covers the user button

    signInWithStandinPair();
    shell->hide("AccountCard");
    const ui::Rect avatar = ui::getWindowRect(window("AvatarWindow").control("头像"));
    screen.moveMouse({ avatar.left + 25, avatar.top + 25 });
    EXPECT_TRUE(visible("AccountCard")) << "resting on the picture shows the card";
    pressControl("AvatarWindow", "头像");
    ASSERT_EQ(screen.browserOpens().size(), 1U);
    EXPECT_EQ(screen.browserOpens().back(), std::string(kMicroblogSite) + "/1000001");
    EXPECT_TRUE(visible("AccountCard")) << "hovering the picture shows the card";
}

} // namespace
