#pragma once
// The sign-in kept between runs: "uid" in user.ini, the token pair in the desktop's secret store
// under that id; no secret in any file. Without a secret store the pair lives only for the run.
#include "box/signin/TokenPair.h"
#include "box/signin/UserIni.h"

#include <mutex>
#include <optional>

namespace platform::desktop {
class SecretStore;
}

namespace box {

struct StoredPair {
    base::Text accountId;
    TokenPair pair;
};

class StoredSignIn {
public:
    // `secrets` may be null (no secret store on this desktop). Both must outlive this object.
    StoredSignIn(UserIni& userIni, platform::desktop::SecretStore* secrets);

    // Whether user.ini names a signed-in account: a click on the user button resumes rather than
    // opening the sign-in page. Reads only the file.
    bool hasAccount() const;

    // Moves a pair an earlier version left in user.ini ("sina_token", "sina_secret") into the secret
    // store under "uid" and deletes both keys from the file, whatever the store says: where it cannot
    // keep the pair, the pair is kept for this run only. Returns the notice to show, empty unless the
    // pair could not be stored and the user has not been told so yet in this run.
    base::Text migrateLegacyPair();

    // The stored account and its pair; nothing when either is missing.
    std::optional<StoredPair> restore();

    // Keeps a successful sign-in: "uid" = `accountId` in user.ini, the pair in the secret store (the
    // previous account's pair is forgotten). Returns the notice to show once when the store cannot keep
    // the pair, which then lives only for this run.
    base::Text keep(const base::Text& accountId, const TokenPair& pair);

    // Forgets the stored sign-in: the pair of the stored account, the run's pair and user.ini.
    void forget();

    // The notice that says a sign-in will not outlive the run, padded for the notice line.
    static base::Text notStoredNotice();

private:
    std::optional<TokenPair> storedPair(const base::Text& accountId);
    bool storePair(const base::Text& accountId, const TokenPair& pair);
    base::Text keepForRun(const base::Text& accountId, const TokenPair& pair);

    UserIni& m_userIni;
    platform::desktop::SecretStore* m_secrets;
    std::mutex m_mutex; // the run's pair and the told flag: the UI thread and the sign-in worker share them
    std::optional<StoredPair> m_runPair;
    bool m_toldNotStored { false };
};

} // namespace box
