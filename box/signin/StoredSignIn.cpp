/*
 * Keeps the signed-in account across runs. user.ini holds only the account id, and the secret
 * store holds the token and secret, joined by a line break, under that id. When the store is
 * missing or refuses the pair, an in-memory pair guarded by a mutex takes its place for the run.
 * keep and migrateLegacyPair write, restore reads the secret store first and then the run's pair,
 * and forget clears all three.
 */
#include "box/signin/StoredSignIn.h"

#include "base/GbkLiteral.h"
#include "box/NoticeText.h"
#include "platform/desktop/SecretStore.h"

namespace box {
namespace {

using platform::desktop::SecretError;

constexpr std::string_view kUidKey = "uid";
constexpr std::string_view kLegacyTokenKey = "sina_token";
constexpr std::string_view kLegacySecretKey = "sina_secret";
constexpr std::string_view kSecretLabel = "nimdesk microblog sign-in";

// One secret holds both halves; a token never holds a line break, as it comes from an address.
std::string joinPair(const TokenPair& pair)
{
    // The halves can be recovered only because storePair refuses a token that contains a line
    // break. Example: "abc" and "x\ny" join to "abc\nx\ny" and split back at the first break.
    return pair.token + '\n' + pair.secret;
}

std::optional<TokenPair> splitPair(std::string_view secret)
{
    auto lineBreak = secret.find('\n');
    if (lineBreak == std::string_view::npos)
        return std::nullopt;
    TokenPair pair {base::Text(secret.substr(0, lineBreak)), base::Text(secret.substr(lineBreak + 1))};
    if (!pair.complete())
        return std::nullopt;
    return pair;
}

} // namespace

StoredSignIn::StoredSignIn(UserIni& userIni, platform::desktop::SecretStore* secrets)
    : m_userIni(userIni)
    , m_secrets(secrets)
{
}

bool StoredSignIn::hasAccount() const
{
    return !m_userIni.value(kUidKey).empty();
}

base::Text StoredSignIn::notStoredNotice()
{
    return noticeText(8, "系统密钥环不可用，登录只保留到退出"_gbk, 7);
}

base::Text StoredSignIn::migrateLegacyPair()
{
    TokenPair legacy {m_userIni.value(kLegacyTokenKey), m_userIni.value(kLegacySecretKey)};
    // There is nothing to migrate only when both keys are empty; a lone half is still deleted from
    // the file below without being kept.
    if (legacy.token.empty() && legacy.secret.empty())
        return {};
    base::Text accountId = m_userIni.value(kUidKey);
    base::Text notice;
    // With no account id or only half a pair, the legacy values are dropped instead of stored; the
    // run-only fallback is used only when the store rejects a complete pair.
    if (legacy.complete() && !accountId.empty() && !storePair(accountId, legacy))
        notice = keepForRun(accountId, legacy);
    m_userIni.removeValue(kLegacyTokenKey);
    m_userIni.removeValue(kLegacySecretKey);
    return notice;
}

std::optional<StoredPair> StoredSignIn::restore()
{
    base::Text accountId = m_userIni.value(kUidKey);
    if (accountId.empty())
        return std::nullopt;
    if (auto pair = storedPair(accountId))
        return StoredPair {accountId, *pair};
    // The run's pair is returned only for the account id that user.ini names, so another account's
    // pair is never restored.
    std::lock_guard lock(m_mutex);
    if (m_runPair && m_runPair->accountId == accountId)
        return m_runPair;
    return std::nullopt;
}

base::Text StoredSignIn::keep(const base::Text& accountId, const TokenPair& pair)
{
    base::Text previous = m_userIni.value(kUidKey);
    // When the account changes, the earlier account's secret is removed before its id is
    // overwritten.
    if (!previous.empty() && previous != accountId && m_secrets)
        m_secrets->remove(previous);
    m_userIni.setValue(kUidKey, accountId);
    if (storePair(accountId, pair)) {
        std::lock_guard lock(m_mutex);
        // Once the store holds the pair, any run-only copy is stale and is dropped.
        m_runPair.reset();
        return {};
    }
    return keepForRun(accountId, pair);
}

void StoredSignIn::forget()
{
    base::Text accountId = m_userIni.value(kUidKey);
    if (!accountId.empty() && m_secrets)
        m_secrets->remove(accountId);
    {
        std::lock_guard lock(m_mutex);
        m_runPair.reset();
    }
    m_userIni.removeFile();
}

std::optional<TokenPair> StoredSignIn::storedPair(const base::Text& accountId)
{
    if (!m_secrets)
        return std::nullopt;
    auto lookup = m_secrets->read(accountId);
    return lookup ? splitPair(lookup.secret) : std::nullopt;
}

bool StoredSignIn::storePair(const base::Text& accountId, const TokenPair& pair)
{
    if (!m_secrets || pair.token.find('\n') != base::Text::npos)
        return false;
    return m_secrets->store(accountId, kSecretLabel, joinPair(pair)) == SecretError::None;
}

base::Text StoredSignIn::keepForRun(const base::Text& accountId, const TokenPair& pair)
{
    std::lock_guard lock(m_mutex);
    m_runPair = StoredPair {accountId, pair};
    // The flag makes the notice appear once per run; later fallbacks still replace the pair but
    // return an empty notice.
    if (m_toldNotStored)
        return {};
    m_toldNotStored = true;
    return notStoredNotice();
}

} // namespace box
