/*
 * Drives every call on the microblog service through one locked path. Public entry points take
 * m_mutex, empty the calling thread's lastError and hand over to the *Locked helpers, which expect
 * the lock to be held and never take it again. invokeLocked checks the arguments, checks the
 * session state for the operation's kind of delivery, adjusts and rechecks the arguments, then
 * sends an unsigned request, opens the browser, or signs and sends through m_signer. Refusals come
 * back as copies of the empty reply carrying the reason, which also becomes lastError().
 */
#include "microblog/MicroblogClient.h"

#include "base/GbkLiteral.h"
#include "base/ServiceSettings.h"
#include "http/UrlCodec.h"
#include "microblog/ArgumentRules.h"
#include "microblog/Catalogue.h"
#include "microblog/Hooks.h"
#include "microblog/LibraryState.h"
#include "microblog/ServiceAnswers.h"

namespace microblog {

// m_apiBase is declared before m_signer, so the signer is built from the moved-in member rather
// than the moved-from parameter; reordering those members would hand it an emptied text.
MicroblogClient::MicroblogClient(const http::HttpClient& transport, base::Text apiBase)
    : m_transport(transport)
    , m_apiBase(std::move(apiBase))
    , m_signer(transport, m_apiBase)
{
}

MicroblogClient::MicroblogClient(const http::HttpClient& transport)
    : MicroblogClient(transport, base::serviceSetting("api_base"))
{
}

bool MicroblogClient::create(const base::Text& appKey, const base::Text& appSecret)
{
    std::lock_guard lock(m_mutex);
    setLastError({});
    // Created, Pending and Authorised all count here, so a second create() alerts instead of
    // replacing live credentials.
    if (m_state > kNotCreated) {
        showAlert("您已创建新浪微博类，请注销创建再重新创建"_gbk);
        return false;
    }
    if (!m_signer.setConsumer(appKey, appSecret)) {
        // resetLocked rather than reset(): the lock is already held and std::mutex is not
        // recursive, so reset() would deadlock.
        resetLocked();
        return false;
    }
    m_state = kCreated;
    return true;
}

bool MicroblogClient::createFromSettings()
{
    return create(base::serviceSetting("app_key"), base::serviceSetting("app_secret"));
}

int MicroblogClient::state() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

void MicroblogClient::tokenPair(base::Text& token, base::Text& tokenSecret) const
{
    std::lock_guard lock(m_mutex);
    m_signer.tokenPair(token, tokenSecret);
}

void MicroblogClient::appKeyPair(base::Text& key, base::Text& secret) const
{
    std::lock_guard lock(m_mutex);
    m_signer.consumerPair(key, secret);
}

base::Text MicroblogClient::setFormat(int which)
{
    std::lock_guard lock(m_mutex);
    // Only 1 selects json; 0, 2 or -1 all give "xml".
    m_format = which == 1 ? "json" : "xml";
    return m_format;
}

base::Text MicroblogClient::format() const
{
    std::lock_guard lock(m_mutex);
    return m_format;
}

base::Text MicroblogClient::authoriseUrl() const
{
    std::lock_guard lock(m_mutex);
    return m_authoriseUrl;
}

bool MicroblogClient::restoreSession(const base::Text& token, const base::Text& tokenSecret)
{
    std::lock_guard lock(m_mutex);
    setLastError({});
    if (m_state == kNotCreated) {
        setLastError("您未创建SDK"_gbk);
        return false;
    }
    const int stateBefore = m_state;
    base::Text tokenBefore, secretBefore;
    m_signer.tokenPair(tokenBefore, secretBefore);
    // The state is raised before the check so that the session test inside invokeLocked lets the
    // credential call through; each failure exit below sets the state again.
    m_state = kAuthorised;
    m_signer.setToken(token, tokenSecret);
    Arguments none;
    const http::HttpReply answer = invokeLocked(*findOperation("accountVerifyCredentials"), none);
    // Silence: the pair may be fine and the network not; it stays for the next try.
    if (answer.body.empty()) {
        // Whatever the earlier state, Pending included, a silent answer leaves Created with the
        // new pair still stored.
        m_state = kCreated;
        return false;
    }
    // Only the account record proves the pair: an error document means the service refused it.
    if (!holdsAccountRecord(answer.body, m_format)) {
        // Puts back both the old state and the old pair, so a refused pair leaves no trace.
        m_state = stateBefore;
        m_signer.replaceToken(tokenBefore, secretBefore);
        setLastError(unusableAnswerReason());
        return false;
    }
    return true;
}

void MicroblogClient::reset()
{
    std::lock_guard lock(m_mutex);
    resetLocked();
}

void MicroblogClient::resetLocked()
{
    m_state = kNotCreated;
    m_format = "xml";
    m_authoriseUrl.clear();
    m_signer.clear();
}

bool MicroblogClient::requireAuthorised()
{
    std::lock_guard lock(m_mutex);
    setLastError({});
    return requireAuthorisedLocked();
}

bool MicroblogClient::requireAuthorisedLocked()
{
    if (m_state == kAuthorised)
        return true;
    // Created and Pending both land here and get the not-authorised reason.
    setLastError(m_state == kNotCreated ? "您未创建SDK"_gbk : "您未授权"_gbk);
    return false;
}

bool MicroblogClient::deliveryAllowedLocked(Delivery delivery)
{
    switch (delivery) {
    case Delivery::HelpTest:
        return true;
    case Delivery::Emotions:
        // Any created state is enough, so emotions work before the user has authorised.
        if (m_state != kNotCreated)
            return true;
        setLastError("您未创建SDK"_gbk);
        return false;
    case Delivery::Signed:
    case Delivery::Upload:
    case Delivery::OpenInBrowser:
        break;
    }
    return requireAuthorisedLocked();
}

http::HttpReply MicroblogClient::refusal(const base::Text& reason) const
{
    setLastError(reason);
    // Copies the const empty reply so the shared one is never altered.
    http::HttpReply reply = m_emptyReply;
    reply.error = reason;
    return reply;
}

OAuthSigner& MicroblogClient::signer()
{
    return m_signer;
}

base::Text MicroblogClient::apiAddress(const base::Text& path) const
{
    return m_apiBase + path;
}

http::HttpReply MicroblogClient::call(std::string_view operation, Arguments& arguments)
{
    // The lookup runs before the lock; an unknown name returns without locking or touching
    // lastError.
    const OperationSpec* operationSpec = findOperation(operation);
    if (!operationSpec)
        return m_emptyReply;
    std::lock_guard lock(m_mutex);
    setLastError({});
    return invokeLocked(*operationSpec, arguments);
}

http::HttpReply MicroblogClient::call(std::string_view operation, Arguments&& arguments)
{
    return call(operation, arguments);
}

http::HttpReply MicroblogClient::invokeLocked(const OperationSpec& operation, Arguments& arguments)
{
    // This first pass runs before the session is looked at, so its refusals come ahead of the
    // not-created or not-authorised reasons; the second pass sees the arguments as adjustArguments
    // left them.
    if (const auto message = failedCheck(operation, arguments, true))
        return refusal(*message);
    if (!deliveryAllowedLocked(operation.delivery))
        return refusal(lastError());
    adjustArguments(operation, arguments);
    if (const auto message = failedCheck(operation, arguments, false))
        return refusal(*message);
    const base::Text address = apiAddress(operationPath(operation, arguments, m_format));
    const base::Text key = m_signer.consumerPart(0);
    switch (operation.delivery) {
    case Delivery::HelpTest:
        return m_transport.request(address, {}, {});
    case Delivery::Emotions: {
        // Unsigned; encoded so that a "&" or "#" in a value cannot add a parameter or cut the address.
        base::Text query = "?source=" + key;
        for (const char* name : {"type", "language"}) {
            const base::Text value = textArgument(arguments, name);
            if (!value.empty())
                query += base::Text("&") + name + "=" + http::urlEncode(value);
        }
        return m_transport.request(address + query, {}, {});
    }
    case Delivery::OpenInBrowser:
        openAddress(address + "?source=" + key);
        return m_emptyReply;
    case Delivery::Signed:
    case Delivery::Upload:
        break;
    }
    const bool upload = operation.delivery == Delivery::Upload;
    ParameterList entries = buildEntries(operation, arguments, upload);
    // A GET leaves the method empty; only POST and DELETE name one.
    base::Text method = operation.verb == Verb::Post ? "POST" : operation.verb == Verb::Delete ? "DELETE" : "";
    http::HttpReply reply = m_signer.request(address, RequestMode::Api, method, entries, upload);
    // A transport or signer failure reaches lastError here, and the reply is still returned whole.
    if (!reply.error.empty())
        setLastError(reply.error);
    return reply;
}

} // namespace microblog
