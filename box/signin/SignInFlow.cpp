/*
 * Runs one sign-in attempt on a worker. It builds a fresh client session from the pair, then
 * fetches the account, its avatar and the first counts, stores the sign-in and collects everything
 * into one outcome. Every failure goes through failed, which signs out so that no half-made
 * session or stale stored pair remains. resume sends the stored pair down the same path.
 */
#include "box/signin/SignInFlow.h"

#include "base/GbkLiteral.h"
#include "box/NoticeText.h"
#include "box/signin/AvatarPicture.h"
#include "microblog/MicroblogClient.h"

#include <cassert>

namespace box {

SignInFlow::SignInFlow(microblog::MicroblogClient& client, StoredSignIn& stored, AppCredentials credentials,
    PictureDownload download, base::ByteSet defaultAvatar)
    : m_client(client)
    , m_stored(stored)
    , m_credentials(std::move(credentials))
    , m_download(std::move(download))
    , m_defaultAvatar(std::move(defaultAvatar))
{
    assert(m_download);
}

SignInTicket SignInFlow::begin()
{
    // The ticket's constructor sets m_running, and the flag is cleared only when the ticket is
    // destroyed, so the worker must hold the ticket until it returns.
    return SignInTicket(m_running);
}

SignInOutcome SignInFlow::signIn([[maybe_unused]] const SignInTicket& ticket, const TokenPair& pair, const base::Text& genderWord)
{
    assert(ticket.valid());
    SignInOutcome outcome;
    outcome.pair = pair;
    outcome.genderWord = genderWord;
    // Resetting first discards any session left from an earlier sign-in before the credentials are
    // set.
    m_client.reset();
    if (!m_client.create(m_credentials.key, m_credentials.secret))
        return failed(std::move(outcome), SignInResult::CreateFailed, noticeText(8, "创建sdk失败，请重新登陆。"_gbk, 11));
    if (!m_client.restoreSession(pair.token, pair.secret))
        return failed(std::move(outcome), SignInResult::Refused, noticeText(12, "授权失败，请重新登陆。"_gbk, 11));
    auto answer = fetchAccount(m_client);
    if (!answer)
        return failed(std::move(outcome), SignInResult::NoAccount, noticeText(10, "获取微博信息失败，请重新登陆"_gbk, 13));

    outcome.result = SignInResult::SignedIn;
    outcome.account = std::move(answer.record);
    applyGenderRule(outcome.account, outcome.genderWord);
    outcome.avatar = chooseAvatar(m_download(outcome.account.profileImageUrl), m_defaultAvatar);
    outcome.counts = fetchCounters(m_client, true);
    outcome.storeNotice = m_stored.keep(outcome.account.id, pair);
    return outcome;
}

SignInOutcome SignInFlow::resume(const SignInTicket& ticket, const base::Text& genderWord)
{
    // Migration runs first so that a pair left in user.ini is already in the store, or kept for
    // the run, when restore looks for it.
    base::Text migrationNotice = m_stored.migrateLegacyPair();
    SignInOutcome outcome;
    outcome.genderWord = genderWord;
    if (auto stored = m_stored.restore())
        outcome = signIn(ticket, stored->pair, genderWord);
    // A notice from keep wins over the migration's notice; both come from keepForRun, which
    // returns its notice only once per run.
    if (outcome.storeNotice.empty())
        outcome.storeNotice = std::move(migrationNotice);
    return outcome;
}

void SignInFlow::signOut()
{
    m_client.reset();
    m_stored.forget();
}

SignInOutcome SignInFlow::failed(SignInOutcome outcome, SignInResult result, base::Text notice)
{
    outcome.result = result;
    outcome.notice = std::move(notice);
    signOut();
    return outcome;
}

} // namespace box
