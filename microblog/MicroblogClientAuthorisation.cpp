#include "microblog/MicroblogClient.h"

#include "base/GbkLiteral.h"
#include "microblog/Hooks.h"
#include "microblog/LibraryState.h"

namespace microblog {
namespace {

// The text of `answer` between `start` and the following `end`; empty when either is missing. An empty
// `end` runs to the end of the answer.
base::Text between(const base::Text& answer, std::string_view start, std::string_view end)
{
    const std::size_t from = answer.find(start);
    if (from == base::Text::npos)
        return {};
    const std::size_t valueStart = from + start.size();
    if (end.empty())
        return answer.substr(valueStart);
    const std::size_t to = answer.find(end, valueStart);
    return to == base::Text::npos ? base::Text() : answer.substr(valueStart, to - valueStart);
}

// Error answers and blank answers (every transport failure and signer refusal gives one) end the flow.
bool tokenAnswerUsable(const base::Text& answer)
{
    if (answer.find("error_code=") != base::Text::npos) {
        setLastError("参数错误"_gbk);
        return false;
    }
    if (withoutSpaces(answer).empty()) {
        setLastError("通信错误"_gbk);
        return false;
    }
    return true;
}

} // namespace

base::Text MicroblogClient::requestAuthorisation(int noBrowser, int renew)
{
    std::lock_guard lock(m_mutex);
    if (m_state == kNotCreated) {
        setLastError("您未创建SDK"_gbk);
        return {};
    }
    if (m_state == kPending && renew == 0)
        return m_authoriseUrl;
    if (m_state >= kAuthorised) {
        setLastError("您已登陆/已获取授权 请注销后再登陆"_gbk);
        return {};
    }
    base::Text method;
    ParameterList none;
    const base::Text answer = m_signer.request(apiAddress("oauth/request_token"), RequestMode::RequestToken, method, none).text;
    if (!tokenAnswerUsable(answer))
        return {};
    m_signer.setToken(between(answer, "oauth_token=", "&oauth_token_secret="), between(answer, "&oauth_token_secret=", ""));
    m_authoriseUrl = apiAddress("oauth/authorize?oauth_token=") + m_signer.tokenPart(0) + "&oauth_callback=oob";
    if (noBrowser == 0)
        openAddress(m_authoriseUrl);
    m_state = kPending;
    return m_authoriseUrl;
}

bool MicroblogClient::completeAuthorisation(const base::Text& verifier)
{
    std::lock_guard lock(m_mutex);
    if (m_state != kPending) {
        setLastError(m_state == kNotCreated ? "您未创建SDK"_gbk : m_state == kCreated ? "您未获取授权"_gbk : "您已授权"_gbk);
        return false;
    }
    base::Text method;
    ParameterList verifierEntry {withoutSpaces(verifier)};
    const base::Text answer = m_signer.request(apiAddress("oauth/access_token"), RequestMode::AccessToken, method, verifierEntry).text;
    if (!tokenAnswerUsable(answer))
        return false;
    m_signer.setToken(between(answer, "oauth_token=", "&oauth_token_secret="), between(answer, "&oauth_token_secret=", "&user_id="));
    m_state = kAuthorised;
    return true;
}

} // namespace microblog
