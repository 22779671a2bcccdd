/*
 * Parses the service's credential-check answer into an AccountRecord by walking a table that pairs
 * each record field with its XML path. fetchAccount asks the client and passes the body to
 * readAccountAnswer. applyGenderRule is a separate step that the caller runs after a successful
 * read, and it rewrites the gender for display.
 */
#include "box/signin/AccountRecord.h"

#include "base/GbkLiteral.h"
#include "microblog/MicroblogClient.h"
#include "xml/XmlDocument.h"

#include <string_view>

namespace box {
namespace {

// A pointer-to-member lets one loop fill every field, because record.*field names the member that
// the path belongs to.
struct FieldPath {
    base::Text AccountRecord::*field;
    std::string_view path;
};

constexpr FieldPath kFields[] = {
    {&AccountRecord::id, "user/id/"},
    {&AccountRecord::screenName, "user/screen_name/"},
    {&AccountRecord::name, "user/name/"},
    {&AccountRecord::province, "user/province/"},
    {&AccountRecord::city, "user/city/"},
    {&AccountRecord::location, "user/location/"},
    {&AccountRecord::description, "user/description/"},
    {&AccountRecord::url, "user/url/"},
    {&AccountRecord::profileImageUrl, "user/profile_image_url/"},
    {&AccountRecord::gender, "user/gender/"},
    {&AccountRecord::followers, "user/followers_count/"},
    {&AccountRecord::friends, "user/friends_count/"},
    {&AccountRecord::statuses, "user/statuses_count/"},
    {&AccountRecord::favourites, "user/favourites_count/"},
    {&AccountRecord::createdAt, "user/created_at/"},
    {&AccountRecord::following, "user/following/"},
    {&AccountRecord::verified, "user/verified/"},
    {&AccountRecord::domain, "user/domain/"},
};

} // namespace

AccountAnswer readAccountAnswer(const base::ByteSet& body)
{
    if (body.empty())
        return {AccountError::EmptyAnswer, {}};
    xml::XmlDocument document;
    if (!document.load(body, false, false))
        return {AccountError::NotXml, {}};
    AccountRecord record;
    // A field whose path the answer lacks keeps the empty value of the default-constructed record.
    for (const auto& [field, path] : kFields)
        document.valueAt(path, record.*field);
    // The id is the only required field: an error document loads as XML but has no user/id/, and
    // this check is what tells it apart.
    if (record.id.empty())
        return {AccountError::NoId, {}};
    return {AccountError::None, record};
}

AccountAnswer fetchAccount(microblog::MicroblogClient& client)
{
    return readAccountAnswer(client.accountVerifyCredentials().body);
}

void applyGenderRule(AccountRecord& record, base::Text& genderWord)
{
    // The comparison is exact, so "M" or " m" matches nothing and stays as written; "n" rewrites
    // the gender but leaves genderWord unchanged.
    if (record.gender == "m") {
        record.gender = "男"_gbk;
        genderWord = "男人"_gbk;
    } else if (record.gender == "f") {
        record.gender = "女"_gbk;
        genderWord = "女人"_gbk;
    } else if (record.gender == "n") {
        record.gender = "未知"_gbk;
    }
}

} // namespace box
