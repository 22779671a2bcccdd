// Runs inside scripts/with-secret-service: a private session bus with a real keyring daemon.
#include "platform/desktop/SecretStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::desktop::openDesktopSecretStore;
using platform::desktop::SecretError;

// Each account keeps its own secret, which may contain a newline. Storing again replaces it,
// removing one account leaves the other's secret alone, and removing an absent secret still
// reports None.
TEST(SecretStore, KeepsReplacesAndForgetsOneSecretPerAccount)
{
    auto store = openDesktopSecretStore();
    ASSERT_EQ(store->store("1000001", "nimdesk test", "token\nsecret"), SecretError::None);
    ASSERT_EQ(store->store("1000002", "nimdesk test", "other"), SecretError::None);
    EXPECT_EQ(store->read("1000001").secret, "token\nsecret");

    ASSERT_EQ(store->store("1000001", "nimdesk test", "replaced"), SecretError::None);
    EXPECT_EQ(store->read("1000001").secret, "replaced");

    EXPECT_EQ(store->remove("1000001"), SecretError::None);
    EXPECT_EQ(store->read("1000001").error, SecretError::NotFound);
    EXPECT_EQ(store->read("1000002").secret, "other");
    EXPECT_EQ(store->remove("1000001"), SecretError::None) << "forgetting nothing is no failure";
}

TEST(SecretStore, RefusesWhatIsNotText)
{
    auto store = openDesktopSecretStore();
    // Text with an embedded NUL is refused, and so are bytes that are not text. Neither refused
    // store leaves anything behind, so read reports NotFound.
    EXPECT_EQ(store->store("1000003", "nimdesk test", std::string("a\0b", 3)), SecretError::Refused);
    EXPECT_EQ(store->store("1000003", "nimdesk test", "\xff\xfe"), SecretError::Refused);
    EXPECT_EQ(store->read("1000003").error, SecretError::NotFound);
}

TEST(SecretStoreDeathTest, ReportsAbsentServiceAsNoService)
{
    // A fresh process, so no bus connection of the other tests is reused.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process points the bus address at a socket that does not exist. All three
    // operations must report NoService. The exit code carries the result, since a child's EXPECT
    // failures would not reach the parent.
    EXPECT_EXIT(
        {
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
            auto store = openDesktopSecretStore();
            bool allNoService = store->store("1", "x", "y") == SecretError::NoService
                && store->read("1").error == SecretError::NoService
                && store->remove("1") == SecretError::NoService;
            std::exit(allNoService ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
