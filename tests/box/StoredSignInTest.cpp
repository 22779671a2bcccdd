// Where the sign-in is kept: the id in user.ini, the pair in the secret store, never in the file.
#include "MemorySecretStore.h"
#include "MemoryUserIni.h"
#include "box/signin/StoredSignIn.h"

#include <gtest/gtest.h>

namespace {

using boxtest::MemorySecretStore;
using boxtest::MemoryUserIni;
using platform::desktop::SecretError;

// Reports whether any user.ini value contains the token or the secret as a substring, so the pair
// is caught even inside a longer value.
bool fileHoldsSecret(const MemoryUserIni& ini, const box::TokenPair& pair)
{
    for (const auto& [key, value] : ini.values) {
        if (value.find(pair.token) != base::Text::npos || value.find(pair.secret) != base::Text::npos)
            return true;
    }
    return false;
}

TEST(SigninStored, KeepsTheIdInTheFileAndThePairInTheStore)
{
    MemoryUserIni ini;
    MemorySecretStore secrets;
    box::StoredSignIn stored(ini, &secrets);
    EXPECT_FALSE(stored.hasAccount());
    EXPECT_FALSE(stored.restore());

    const box::TokenPair pair {"tok", "sec"};
    // keep returns an empty notice when the store took the pair, and only the account id reaches
    // the file.
    EXPECT_EQ(stored.keep("1000001", pair), "");
    EXPECT_TRUE(stored.hasAccount());
    EXPECT_EQ(ini.values, (std::map<std::string, base::Text> {{"uid", "1000001"}}));
    EXPECT_FALSE(fileHoldsSecret(ini, pair));

    // A second instance over the same ini and store acts as the next run, so restore must rebuild
    // the account from the stored id and the store rather than from the first instance.
    box::StoredSignIn nextRun(ini, &secrets);
    auto restored = nextRun.restore();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->accountId, "1000001");
    EXPECT_EQ(restored->pair, pair);

    EXPECT_EQ(nextRun.keep("1000002", {"t2", "s2"}), "");
    EXPECT_FALSE(secrets.secrets.contains("1000001")) << "the previous account's pair is forgotten";

    nextRun.forget();
    EXPECT_TRUE(ini.values.empty());
    EXPECT_TRUE(secrets.secrets.empty());
    EXPECT_FALSE(nextRun.restore());
}

TEST(SigninStored, WithoutAStoreThePairLivesForTheRunAndTheUserIsToldOnce)
{
    // Runs once with no store at all and once with a store that refuses every write, and both must
    // behave alike.
    for (bool absent : {true, false}) {
        MemoryUserIni ini;
        MemorySecretStore refusing;
        refusing.failure = SecretError::Refused;
        box::StoredSignIn stored(ini, absent ? nullptr : &refusing);
        const box::TokenPair pair {"tok", "sec"};

        EXPECT_EQ(stored.keep("1000001", pair), box::StoredSignIn::notStoredNotice());
        EXPECT_EQ(stored.keep("1000001", pair), "") << "told once";
        EXPECT_FALSE(fileHoldsSecret(ini, pair));
        auto restored = stored.restore();
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->pair, pair);

        // The id survives in user.ini, so the account is still known, but the pair was only held
        // by the first instance.
        box::StoredSignIn nextRun(ini, absent ? nullptr : &refusing);
        EXPECT_TRUE(nextRun.hasAccount());
        EXPECT_FALSE(nextRun.restore()) << "gone with the run";
    }
}

TEST(SigninStored, MovesAPairAnOlderVersionLeftInTheFile)
{
    MemoryUserIni ini;
    ini.values = {{"uid", "1000001"}, {"sina_token", "oldtok"}, {"sina_secret", "oldsec"}};
    MemorySecretStore secrets;
    box::StoredSignIn stored(ini, &secrets);

    // The older layout kept sina_token and sina_secret in the file. Migration moves them into the
    // store and leaves only uid behind.
    EXPECT_EQ(stored.migrateLegacyPair(), "");
    EXPECT_EQ(ini.values, (std::map<std::string, base::Text> {{"uid", "1000001"}}));
    auto restored = stored.restore();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->pair, (box::TokenPair {"oldtok", "oldsec"}));
}

TEST(SigninStored, MigrationEmptiesTheFileEvenWhenTheStoreCannotTakeThePair)
{
    MemoryUserIni ini;
    ini.values = {{"uid", "1000001"}, {"sina_token", "oldtok"}, {"sina_secret", "oldsec"}};
    MemorySecretStore secrets;
    secrets.failure = SecretError::NoService;
    box::StoredSignIn stored(ini, &secrets);

    // The store fails with NoService, yet both legacy keys are still removed. The pair stays
    // usable in memory for this run, and the notice comes back on the first call only.
    EXPECT_EQ(stored.migrateLegacyPair(), box::StoredSignIn::notStoredNotice());
    EXPECT_FALSE(ini.values.contains("sina_token"));
    EXPECT_FALSE(ini.values.contains("sina_secret"));
    auto restored = stored.restore();
    ASSERT_TRUE(restored) << "usable for this run";
    EXPECT_EQ(restored->pair.token, "oldtok");
    EXPECT_EQ(stored.migrateLegacyPair(), "") << "nothing left to move";
}

} // namespace
