// The sign-in's pure rules: the return address, the account answer, the gender and the picture.
#include "base/GbkLiteral.h"
#include "box/signin/AccountRecord.h"
#include "box/signin/AvatarPicture.h"
#include "box/signin/ReturnAddress.h"
#include "platform/gfx/ImageEncoder.h"
#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using box::TokenPair;

constexpr const char* kVendor = "http://vendor.test:8080";
constexpr const char* kSignInPage = "http://vendor.test:8080/sina1/";

TEST(SigninReturnAddress, TakesThePairOnlyByTheSplitRules)
{
    struct Case {
        const char* address;
        std::optional<TokenPair> expected;
    };
    const Case cases[] = {
        {"http://vendor.test:8080/sina1/put.php?a||b", TokenPair {"a", "b"}},
        {"http://vendor.test:8080/sina1/put.php?abc||", std::nullopt}, // one piece after the second split
        {"http://vendor.test:8080/sina1/put.php?a||b||", TokenPair {"a", "b"}}, // last empty piece dropped
        {"http://vendor.test:8080/sina1/put.php?a||b||c", std::nullopt},
        {"http://vendor.test:8080/sina1/put.php?||b", std::nullopt},            // empty token
        {"http://vendor.test:8080/sina1/put.php?a||b?x=1", std::nullopt},       // a second "?"
        {"http://vendor.test:8080/sina1/put.php?", std::nullopt},
        {"http://vendor.test:8080/sina1/PUT.php?a||b", std::nullopt},           // letter case as written
        {"http://vendor.test:8080/sina1/other.php?a||b", std::nullopt},
        {"http://vendor.test:8080/sina1/put.php?t%7C%7Cx||s%20", TokenPair {"t%7C%7Cx", "s%20"}}, // undecoded
    };
    for (const auto& c : cases)
        EXPECT_EQ(box::captureReturnAddress(c.address, kSignInPage, kVendor), c.expected) << c.address;
}

TEST(SigninReturnAddress, TrustsOnlyTheVendorsSite)
{
    const char* good = "http://vendor.test:8080/sina1/put.php?a||b";
    EXPECT_TRUE(box::captureReturnAddress(good, "http://VENDOR.test:8080/sina1/login", kVendor));
    EXPECT_FALSE(box::captureReturnAddress(good, "http://evil.test/sina1/", kVendor)) << "a foreign page";
    EXPECT_FALSE(box::captureReturnAddress(good, "http://vendor.test:9090/sina1/", kVendor)) << "another port";
    EXPECT_FALSE(box::captureReturnAddress(good, "https://vendor.test:8080/sina1/", kVendor)) << "another scheme";
    EXPECT_FALSE(box::captureReturnAddress("http://evil.test/sina1/put.php?a||b", kSignInPage, kVendor));
    EXPECT_FALSE(box::captureReturnAddress("http://vendor.test:8080@evil.test/sina1/put.php?a||b", kSignInPage, kVendor));
    EXPECT_FALSE(box::captureReturnAddress("http://vendor.test.evil.test:8080/sina1/put.php?a||b", kSignInPage, kVendor));
    EXPECT_FALSE(box::captureReturnAddress(good, "about:blank", kVendor));
    EXPECT_TRUE(box::isOnSite("http://www.example.cn/x", "http://www.example.cn"));
    EXPECT_TRUE(box::isOnSite("http://www.example.cn:80/", "http://www.example.cn/"));
}

base::ByteSet bytes(std::string_view text)
{
    return base::toByteSet(text);
}

TEST(SigninAccount, ReadsTheAnswerOrSaysWhyNot)
{
    auto good = box::readAccountAnswer(bytes("<?xml version=\"1.0\"?><user><id>1000001</id><screen_name>cloud</screen_name>"
                                             "<location>Beijing</location><friends_count>34</friends_count>"
                                             "<followers_count>12</followers_count><statuses_count>5</statuses_count>"
                                             "<profile_image_url>http://p/1.png</profile_image_url></user>"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good.record.id, "1000001");
    EXPECT_EQ(good.record.screenName, "cloud");
    EXPECT_EQ(good.record.location, "Beijing");
    EXPECT_EQ(good.record.friends, "34");
    EXPECT_EQ(good.record.followers, "12");
    EXPECT_EQ(good.record.statuses, "5");
    EXPECT_EQ(good.record.profileImageUrl, "http://p/1.png");
    EXPECT_EQ(good.record.gender, "") << "a missing field reads empty";

    struct Case {
        const char* body;
        box::AccountError error;
    };
    const Case failures[] = {
        {"", box::AccountError::EmptyAnswer},
        {"not xml at all <<<", box::AccountError::NotXml},
        {"<hash><request>/account/verify_credentials.xml</request><error_code>401</error_code>"
         "<error>40109:token rejected</error></hash>",
            box::AccountError::NoId},
        {"<user><id></id></user>", box::AccountError::NoId},
    };
    for (const auto& c : failures) {
        auto answer = box::readAccountAnswer(bytes(c.body));
        EXPECT_EQ(answer.error, c.error) << c.body;
        EXPECT_TRUE(answer.record.id.empty());
    }
}

TEST(SigninAccount, GenderRuleRewritesTheLetterAndKeepsTheWordOtherwise)
{
    struct Case {
        const char* gender;
        base::Text shown;
        base::Text word;
    };
    const Case cases[] = {
        {"m", "男"_gbk, "男人"_gbk},
        {"f", "女"_gbk, "女人"_gbk},
        {"n", "未知"_gbk, "before"},
        {"", "", "before"},
        {"x", "x", "before"},
    };
    for (const auto& c : cases) {
        box::AccountRecord record;
        record.gender = c.gender;
        base::Text word = "before";
        box::applyGenderRule(record, word);
        EXPECT_EQ(record.gender, c.shown) << c.gender;
        EXPECT_EQ(word, c.word) << c.gender;
    }
}

TEST(SigninAvatar, PlaceholderBecomesTheDefaultAndBadPicturesBecomeNothing)
{
    const base::ByteSet fallback = bytes("default picture");
    base::ByteSet placeholder = bytes(std::string_view("GIF89a2\0\x32\0\x80", 11));
    EXPECT_TRUE(box::isPlaceholderAvatar(placeholder));
    EXPECT_EQ(box::chooseAvatar(placeholder, fallback), fallback);
    EXPECT_FALSE(box::isPlaceholderAvatar(bytes(std::string_view("GIF89a2\x01\0", 9)))) << "only up to the first zero";
    EXPECT_FALSE(box::isPlaceholderAvatar(bytes("GIF89aF")));

    auto png = platform::gfx::ImageEncoder::png(platform::gfx::Surface(50, 50));
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(box::chooseAvatar(png, fallback), png);
    EXPECT_TRUE(box::chooseAvatar(bytes("<html>not found</html>"), fallback).empty());
    EXPECT_TRUE(box::chooseAvatar({}, fallback).empty());
    base::ByteSet huge = png;
    huge.resize(box::kMaxAvatarBytes + 1);
    EXPECT_TRUE(box::chooseAvatar(huge, fallback).empty());
    auto wide = platform::gfx::ImageEncoder::png(platform::gfx::Surface(box::kMaxAvatarSide + 1, 1));
    EXPECT_TRUE(box::chooseAvatar(wide, fallback).empty());
}

} // namespace
