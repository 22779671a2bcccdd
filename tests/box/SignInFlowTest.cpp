// The sign-in's worker steps against the stand-in service, with a real secret store in the session.
#include "MemorySecretStore.h"
#include "MemoryUserIni.h"
#include "StandinSession.h"
#include "base/GbkLiteral.h"
#include "base/ServiceSettings.h"
#include "box/signin/ReturnAddress.h"
#include "box/signin/SignInFlow.h"
#include "platform/desktop/SecretStore.h"

namespace {

using box::SignInResult;

class SigninFlow : public boxtest::StandinSession {
protected:
    box::SignInFlow makeFlow(box::StoredSignIn& stored, microblog::MicroblogClient& onClient)
    {
        return box::SignInFlow(onClient, stored,
            {base::builtInServiceSetting("app_key"), base::builtInServiceSetting("app_secret")},
            [this](const base::Text& address) { return transport.request(address, "GET", "").body; }, kDefaultAvatar);
    }

    const base::ByteSet kDefaultAvatar = base::toByteSet("the built-in default picture");
    boxtest::MemoryUserIni ini;
    std::unique_ptr<platform::desktop::SecretStore> secrets = platform::desktop::openDesktopSecretStore();
};

TEST_F(SigninFlow, FirstSignInThroughThePagesThenTheNextStartResumes)
{
    auto address = returnAddressFromPages();
    auto pair = box::captureReturnAddress(address, site() + "/sina1/", site());
    ASSERT_TRUE(pair) << address;

    box::StoredSignIn stored(ini, secrets.get());
    auto flow = makeFlow(stored, client);
    auto ticket = flow.begin();
    auto outcome = flow.signIn(ticket, *pair, "");
    ASSERT_EQ(outcome.result, SignInResult::SignedIn) << outcome.notice;
    EXPECT_EQ(outcome.account.id, "1000001");
    EXPECT_EQ(outcome.account.gender, "女"_gbk);
    EXPECT_EQ(outcome.genderWord, "女人"_gbk);
    EXPECT_EQ(outcome.account.followers, "12");
    EXPECT_EQ(outcome.account.friends, "34");
    EXPECT_FALSE(outcome.avatar.empty());
    EXPECT_NE(outcome.avatar, kDefaultAvatar);
    ASSERT_TRUE(outcome.counts);
    EXPECT_FALSE(outcome.counts->newStatus.empty()) << "the first read asks for the new-status flag";
    EXPECT_EQ(outcome.storeNotice, "");
    EXPECT_EQ(ini.values, (std::map<std::string, base::Text> {{"uid", "1000001"}})) << "no secret in the file";
    EXPECT_TRUE(secrets->read("1000001"));

    // The next start: a new client, the same file and desktop store.
    microblog::MicroblogClient nextClient(transport, server.baseUrl());
    box::StoredSignIn nextStored(ini, secrets.get());
    ASSERT_TRUE(nextStored.hasAccount());
    auto nextFlow = makeFlow(nextStored, nextClient);
    auto resumed = nextFlow.resume(nextFlow.begin(), "");
    EXPECT_EQ(resumed.result, SignInResult::SignedIn) << resumed.notice;
    EXPECT_EQ(resumed.pair, *pair);
}

TEST_F(SigninFlow, ARefusedPairForgetsTheStoredSignIn)
{
    box::StoredSignIn stored(ini, secrets.get());
    stored.keep("1000001", {"revoked-token", "revoked-secret"});
    auto flow = makeFlow(stored, client);
    auto outcome = flow.resume(flow.begin(), "");
    EXPECT_NE(outcome.result, SignInResult::SignedIn);
    EXPECT_FALSE(outcome.notice.empty());
    EXPECT_FALSE(stored.hasAccount()) << "the next click opens the sign-in page";
    EXPECT_EQ(secrets->read("1000001").error, platform::desktop::SecretError::NotFound);
    EXPECT_EQ(client.state(), microblog::MicroblogClient::kNotCreated);

    auto nothingStored = flow.resume(flow.begin(), "");
    EXPECT_EQ(nothingStored.result, SignInResult::NoStoredPair);
}

TEST_F(SigninFlow, OneSignInAtATime)
{
    box::StoredSignIn stored(ini, secrets.get());
    auto flow = makeFlow(stored, client);
    {
        auto running = flow.begin();
        EXPECT_TRUE(running.valid());
        EXPECT_FALSE(flow.begin().valid()) << "a second click while one runs does nothing";
    }
    EXPECT_TRUE(flow.begin().valid());
}

TEST_F(SigninFlow, AccountPicturesAndAMissingGender)
{
    struct Case {
        const char* picture;
        bool expectDefault;
        bool expectEmpty;
    };
    const Case cases[] = {
        {"/standin/avatar/placeholder.gif", true, false},
        {"/standin/avatar/not-a-picture.png", false, true},
        {"/standin/avatar/huge.png", false, true},
        {"/standin/avatar/missing.png", false, true},
    };
    box::StoredSignIn stored(ini, secrets.get());
    auto flow = makeFlow(stored, client);
    for (const auto& c : cases) {
        get(std::string("/standin/microblog/account?gender=&profile_image_url=") + c.picture);
        auto outcome = flow.signIn(flow.begin(), {testsupport::StandinServer::kAccessToken,
            testsupport::StandinServer::kAccessSecret}, "男人"_gbk);
        ASSERT_EQ(outcome.result, SignInResult::SignedIn) << c.picture;
        EXPECT_EQ(outcome.genderWord, "男人"_gbk) << "no gender keeps the word";
        EXPECT_EQ(outcome.avatar == kDefaultAvatar, c.expectDefault) << c.picture;
        EXPECT_EQ(outcome.avatar.empty(), c.expectEmpty) << c.picture;
    }
}

TEST_F(SigninFlow, WithoutASecretStoreTheSignInHoldsForTheRunAndSaysSoOnce)
{
    boxtest::MemorySecretStore absent;
    absent.failure = platform::desktop::SecretError::NoService;
    box::StoredSignIn stored(ini, &absent);
    auto flow = makeFlow(stored, client);
    const box::TokenPair pair {testsupport::StandinServer::kAccessToken, testsupport::StandinServer::kAccessSecret};

    auto first = flow.signIn(flow.begin(), pair, "");
    ASSERT_EQ(first.result, SignInResult::SignedIn);
    EXPECT_EQ(first.storeNotice, box::StoredSignIn::notStoredNotice());
    auto again = flow.resume(flow.begin(), "");
    ASSERT_EQ(again.result, SignInResult::SignedIn);
    EXPECT_EQ(again.storeNotice, "");
    EXPECT_EQ(ini.values, (std::map<std::string, base::Text> {{"uid", "1000001"}}));
}

} // namespace
