// The catalogue as data and calls by name, as a command-line tool makes them.
#include "ClientFixture.h"

#include "microblog/Catalogue.h"

namespace microblog::testing {
namespace {

using CatalogueTest = ClientFixture;

// 82 operations in the class order, with pagedListing at index 66.
TEST_F(CatalogueTest, ListsEveryOperationInTheClassOrder)
{
    const auto& operations = catalogue();
    ASSERT_EQ(operations.size(), 82u);
    EXPECT_EQ(operations.front().name, "accountVerifyCredentials");
    EXPECT_EQ(operations[66].name, "pagedListing");
    EXPECT_EQ(operations.back().name, "badgesList");
    ASSERT_NE(findOperation("statusesUnread"), nullptr);
    EXPECT_EQ(findOperation("statusesUnread")->arguments.at(1).name, "withNewStatus");
    EXPECT_EQ(findOperation("nope"), nullptr);
}

TEST_F(CatalogueTest, EveryOperationWithoutArgumentsEitherSendsOnceOrRefuses)
{
    authorise();
    for (const OperationSpec& operation : catalogue()) {
        SCOPED_TRACE(operation.name);
        transport.calls.clear();
        opened.clear();
        // Cleared so that only this operation's refusal can set the error.
        setLastError({});
        const CallResult result = callByName(client, operation.name, {});
        EXPECT_TRUE(result.ok);
        // With no arguments, each operation either sends one call or opens one address. The error
        // is set exactly when nothing went out.
        EXPECT_LE(transport.calls.size() + opened.size(), 1u);
        EXPECT_EQ(transport.calls.size() + opened.size() == 0, !lastError().empty());
    }
}

TEST_F(CatalogueTest, CallByNameConvertsNumbersAndNamesWhatIsValid)
{
    authorise();
    const CallResult sent = callByName(client, "statusesFriendsTimeline", {{"since_id", "12"}, {"count", "5"}});
    ASSERT_TRUE(sent.ok);
    // The query follows the operation's argument order, not the map's: count sorts before
    // since_id, yet since_id comes first.
    EXPECT_EQ(onlyCall().url, "http://api.test/statuses/friends_timeline.xml?since_id=12&count=5");

    struct Case {
        const char* operation;
        std::map<std::string, base::Text> arguments;
        const char* errorPart;
    };
    // A misspelled operation lists the valid operations, and an unknown argument lists the valid
    // ones. A count of "5x" or "" names the argument. An operation without arguments answers
    // "(none)".
    const Case cases[] = {
        {"statusesFriendTimeline", {}, "valid operations: accountVerifyCredentials, statusesPublicTimeline,"},
        {"statusesFriendsTimeline", {{"sinceId", "1"}}, "valid arguments: since_id, max_id, count, page, baseApp, feature"},
        {"statusesFriendsTimeline", {{"count", "5x"}}, "count"},
        {"statusesFriendsTimeline", {{"count", ""}}, "count"},
        {"accountVerifyCredentials", {{"x", "1"}}, "valid arguments: (none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        const CallResult refused = callByName(client, c.operation, c.arguments);
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.error.find(c.errorPart), std::string::npos) << refused.error;
    }
    // Only the first, accepted call reached the transport.
    EXPECT_EQ(transport.calls.size(), 1u);
}

} // namespace
} // namespace microblog::testing
