#include "microblog/MicroblogClient.h"

#include "base/GbkLiteral.h"
#include "http/UrlCodec.h"
#include "microblog/Hooks.h"
#include "microblog/LibraryState.h"
#include "microblog/ServiceAnswers.h"

namespace microblog {
namespace {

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
    setLastError({});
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
    // An answer without both token values (an HTML error page, say) would send the user to a page
    // for no token or a stale one.
    const std::optional<TokenAnswer> requestToken = readRequestTokenAnswer(answer);
    if (!requestToken) {
        setLastError(unusableAnswerReason());
        return {};
    }
    m_signer.setToken(requestToken->token, requestToken->secret);
    m_authoriseUrl = apiAddress("oauth/authorize?oauth_token=") + http::urlEncode(requestToken->token) + "&oauth_callback=oob";
    if (noBrowser == 0)
        openAddress(m_authoriseUrl);
    m_state = kPending;
    return m_authoriseUrl;
}

bool MicroblogClient::completeAuthorisation(const base::Text& verifier)
{
    std::lock_guard lock(m_mutex);
    setLastError({});
    if (m_state != kPending) {
        setLastError(m_state == kNotCreated ? "您未创建SDK"_gbk : m_state == kCreated ? "您未获取授权"_gbk : "您已授权"_gbk);
        return false;
    }
    base::Text method;
    ParameterList verifierEntry {withoutSpaces(verifier)};
    const base::Text answer = m_signer.request(apiAddress("oauth/access_token"), RequestMode::AccessToken, method, verifierEntry).text;
    if (!tokenAnswerUsable(answer))
        return false;
    // Only an answer with both values is an access token; anything else keeps the request pair and Pending.
    const std::optional<TokenAnswer> accessToken = readAccessTokenAnswer(answer);
    if (!accessToken) {
        setLastError(unusableAnswerReason());
        return false;
    }
    m_signer.setToken(accessToken->token, accessToken->secret);
    m_state = kAuthorised;
    return true;
}

} // namespace microblog
