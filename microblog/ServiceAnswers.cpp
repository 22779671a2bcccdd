/*
 * Pulls token pairs out of the form-encoded answers of the authorisation flow by searching for
 * fixed markers. It also decides whether an account answer in JSON or XML carries an id. The token
 * readers use between to cut each value and bothValues to refuse a pair with either half missing.
 * The JSON check is a text scan, not a parse.
 */
#include "microblog/ServiceAnswers.h"

#include "base/GbkLiteral.h"
#include "xml/XmlDocument.h"

#include <cctype>
#include <string_view>

namespace microblog {
namespace {

// The text of `answer` between `start` and the following `end`; empty when either is missing. An empty
// `end` runs to the end of the answer.
base::Text between(const base::Text& answer, std::string_view start, std::string_view end)
{
    const std::size_t from = answer.find(start);
    if (from == base::Text::npos)
        return {};
    // Example: in "oauth_token=ab&oauth_token_secret=cd", start is found at 0, valueStart is 12
    // and end is found at 14, which gives "ab".
    const std::size_t valueStart = from + start.size();
    if (end.empty())
        return answer.substr(valueStart);
    const std::size_t to = answer.find(end, valueStart);
    return to == base::Text::npos ? base::Text() : answer.substr(valueStart, to - valueStart);
}

std::optional<TokenAnswer> bothValues(TokenAnswer pair)
{
    if (pair.token.empty() || pair.secret.empty())
        return std::nullopt;
    return pair;
}

bool jsonHoldsNumericId(std::string_view text)
{
    constexpr std::string_view kName = "\"id\"";
    // Every occurrence of "id" is tried in turn, so an "id" not followed by a colon, such as one
    // inside a string value, does not end the search.
    for (std::size_t at = text.find(kName); at != std::string_view::npos; at = text.find(kName, at + 1)) {
        std::size_t next = at + kName.size();
        auto skipSpaces = [&] {
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
                ++next;
        };
        skipSpaces();
        if (next >= text.size() || text[next] != ':')
            continue;
        ++next;
        skipSpaces();
        // One opening quote is skipped, so an id sent as a string of digits, as in "id": "42",
        // counts as well as a bare 42.
        if (next < text.size() && text[next] == '"')
            ++next;
        if (next < text.size() && std::isdigit(static_cast<unsigned char>(text[next])))
            return true;
    }
    return false;
}

} // namespace

std::optional<TokenAnswer> readRequestTokenAnswer(const base::Text& answer)
{
    return bothValues({between(answer, "oauth_token=", "&oauth_token_secret="), between(answer, "&oauth_token_secret=", "")});
}

std::optional<TokenAnswer> readAccessTokenAnswer(const base::Text& answer)
{
    // Here the secret stops at "&user_id="; an answer without that marker yields an empty secret
    // and so nothing.
    return bothValues({between(answer, "oauth_token=", "&oauth_token_secret="), between(answer, "&oauth_token_secret=", "&user_id=")});
}

bool holdsAccountRecord(const base::ByteSet& body, const base::Text& format)
{
    // Any format other than "json" is read as XML.
    if (format == "json")
        return jsonHoldsNumericId(base::asView(body));
    xml::XmlDocument document;
    base::Text id;
    // A body that does not load as XML fails the same way as one without a non-empty user/id.
    return document.load(body) && document.valueAt("user/id", id) && !id.empty();
}

base::Text unusableAnswerReason()
{
    return "服务应答无效"_gbk;
}

} // namespace microblog
