#pragma once
// The signed-in account as the service's credential check describes it.
#include "base/Text.h"

namespace microblog {
class MicroblogClient;
}

namespace box {

struct AccountRecord {
    base::Text id, screenName, name, province, city, location, description, url, profileImageUrl;
    base::Text gender, followers, friends, statuses, favourites, createdAt, following, verified, domain;
};

enum class AccountError {
    None,
    EmptyAnswer, // nothing came back (refused or failed call)
    NotXml,      // the answer is not an XML document
    NoId,        // a document without "user/id/", such as the service's error document
};

struct AccountAnswer {
    AccountError error { AccountError::None };
    AccountRecord record; // the fields found; all empty unless error is None

    explicit operator bool() const { return error == AccountError::None; }
};

// Reads the eighteen fields of an account answer ("user/id/", "user/screen_name/", ...); a field the
// answer lacks is empty. The gender is left as the service wrote it.
AccountAnswer readAccountAnswer(const base::ByteSet& body);

// Asks the service for the signed-in account and reads the answer.
AccountAnswer fetchAccount(microblog::MicroblogClient& client);

// Rewrites the service's gender letter for display: "m" -> "男" (and `genderWord` "男人"), "f" -> "女"
// (`genderWord` "女人"), "n" -> "未知". Any other value, an empty one included, stays and leaves
// `genderWord` as it was.
void applyGenderRule(AccountRecord& record, base::Text& genderWord);

} // namespace box
