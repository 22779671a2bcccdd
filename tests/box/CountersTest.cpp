// The counts, their colours, the reminder notices and the clicks, tick by tick.
#include "base/GbkLiteral.h"
#include "box/counters/CounterBoard.h"

#include <gtest/gtest.h>

namespace {

using box::CounterBoard;
using box::CounterRecord;
using box::CountLine;
using box::CounterTimer;

// Fills only the four reminder counts; status and newStatus keep their defaults.
CounterRecord reminderRecord(const char* followers, const char* comments = "0", const char* dm = "0",
    const char* mentions = "0")
{
    CounterRecord record;
    record.followers = followers;
    record.comments = comments;
    record.dm = dm;
    record.mentions = mentions;
    return record;
}

// Uses the board's own formatter, so these tests check when a notice appears rather than its text,
// which is checked separately.
base::Text followersNotice(const char* count)
{
    return CounterBoard::reminderNotice(CountLine::Followers, count);
}

TEST(CountersRecord, ReadsTheAnswerAndDropsWhatIsNotACount)
{
    // One answer carrying a good count, a word, a negative number, a missing field and new_status.
    // Each bad field reads back empty without spoiling the rest of the record.
    auto record = box::readCounterAnswer(base::toByteSet(
        "<?xml version=\"1.0\"?><count><status>3</status><followers>12</followers><comments>abc</comments>"
        "<dm>-1</dm><new_status>1</new_status></count>"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status, "3");
    EXPECT_EQ(record->followers, "12");
    EXPECT_EQ(record->comments, "") << "not a number";
    EXPECT_EQ(record->dm, "") << "not a whole number";
    EXPECT_EQ(record->mentions, "") << "missing";
    EXPECT_EQ(record->newStatus, "1");
    // Empty bytes, or text that is not XML, give no record at all.
    EXPECT_FALSE(box::readCounterAnswer({}));
    EXPECT_FALSE(box::readCounterAnswer(base::toByteSet("not xml at all <<<")));
}

TEST(CountersReminder, OneNoticeForASteadyCountAndAgainAfterAClick)
{
    CounterBoard board;
    // The second argument turns notices on; a first 3 is news.
    EXPECT_EQ(board.applyReminderRead(reminderRecord("3"), true), std::vector<base::Text> {followersNotice("3")});
    EXPECT_TRUE(board.applyReminderRead(reminderRecord("3"), true).empty()) << "a steady 3 is told once";
    EXPECT_EQ(board.count(CountLine::Followers), "3");
    EXPECT_EQ(board.colour(CountLine::Followers), box::kCountRed);

    // This base ends in a slash, while CountersClick uses one without; both give a single slash
    // before the id.
    auto click = board.click(CountLine::Followers, "1000001", "http://site.test/");
    EXPECT_EQ(click.address, "http://site.test/1000001/fans");
    EXPECT_EQ(board.count(CountLine::Followers), "0");
    EXPECT_EQ(board.colour(CountLine::Followers), box::kCountWhite);
    // The click cleared the last told value, so the same 3 is news again.
    EXPECT_EQ(board.applyReminderRead(reminderRecord("3"), true), std::vector<base::Text> {followersNotice("3")});
}

TEST(CountersReminder, ADropPostsTheNewCountAndRemindersOffPostNothing)
{
    CounterBoard board;
    board.applyReminderRead(reminderRecord("5"), true);
    // A change either way is told: 5 followed by 2 posts the new 2.
    EXPECT_EQ(board.applyReminderRead(reminderRecord("2"), true), std::vector<base::Text> {followersNotice("2")});

    CounterBoard quiet;
    // With notices off the list stays empty, but the counts still change.
    EXPECT_TRUE(quiet.applyReminderRead(reminderRecord("4", "1", "2", "3"), false).empty());
    EXPECT_EQ(quiet.count(CountLine::Mentions), "3") << "the counts still refresh";
}

TEST(CountersReminder, NoticesComeInOrderWithTheirPadding)
{
    CounterBoard board;
    // Notices follow line order followers, comments, messages, mentions. Followers get 16 leading
    // spaces, the others 17, and all get 11 trailing.
    auto notices = board.applyReminderRead(reminderRecord("1", "2", "3", "4"), true);
    const std::vector<base::Text> expected {
        base::Text(16, ' ') + "增加1位新粉丝"_gbk + base::Text(11, ' '),
        base::Text(17, ' ') + "有2条新评论"_gbk + base::Text(11, ' '),
        base::Text(17, ' ') + "有3条新私信"_gbk + base::Text(11, ' '),
        base::Text(17, ' ') + "4  条微博提到我"_gbk + base::Text(11, ' '),
    };
    EXPECT_EQ(notices, expected);
}

TEST(CountersReminder, MissingOrBadCountsChangeNothing)
{
    CounterBoard board;
    board.applyReminderRead(reminderRecord("7", "1", "1", "1"), true);
    // The followers field is not a number, so it reads back empty. The board then keeps all four
    // earlier counts, yet still returns notices for the three readable ones.
    auto bad = box::readCounterAnswer(base::toByteSet(
        "<count><followers>x</followers><comments>2</comments><dm>2</dm><mentions>2</mentions></count>"));
    ASSERT_TRUE(bad);
    auto notices = board.applyReminderRead(*bad, true);
    EXPECT_EQ(board.count(CountLine::Followers), "7") << "without all four counts the panel stays";
    EXPECT_EQ(board.count(CountLine::Comments), "1");
    EXPECT_EQ(notices.size(), 3u) << "the counts that are there may still be told";
    // An all-empty record changes nothing and tells nothing.
    EXPECT_TRUE(board.applyReminderRead(CounterRecord {}, true).empty());
}

TEST(CountersPoll, StatusFollowsTheNewStatusFlag)
{
    struct Case {
        const char* shown;
        const char* newStatus;
        const char* expected;
    };
    // Each case gives the shown status, the poll's new_status and the expected status, with 5
    // polled. A flag of 1 takes the 5; 0 or empty resets to 0; 2 leaves the shown 9.
    const Case cases[] = {{"0", "1", "5"}, {"9", "0", "0"}, {"9", "", "0"}, {"9", "2", "9"}};
    for (const auto& c : cases) {
        CounterBoard board;
        board.applyInitialRead(CounterRecord {c.shown, "", "", "", "", ""});
        CounterRecord poll;
        poll.status = "5";
        poll.newStatus = c.newStatus;
        board.applyPollRead(poll);
        EXPECT_EQ(board.count(CountLine::Status), c.expected) << "new_status " << c.newStatus;
        EXPECT_EQ(board.colour(CountLine::Status), base::Text(c.expected) == "0" ? box::kCountWhite : box::kCountRed);
    }
}

TEST(CountersInitialRead, SetsStatusAndTheOthersOnlyWhenAllFourAreThere)
{
    CounterBoard board;
    // With the fourth field empty one of the four counts is missing, so only status is taken; once
    // it is filled, the others are set too.
    board.applyInitialRead(CounterRecord {"3", "1", "2", "", "1", "1"});
    EXPECT_EQ(board.count(CountLine::Status), "3");
    EXPECT_EQ(board.count(CountLine::Followers), "0");
    board.applyInitialRead(CounterRecord {"3", "1", "2", "0", "1", "1"});
    EXPECT_EQ(board.count(CountLine::Comments), "2");
    EXPECT_EQ(board.colour(CountLine::Messages), box::kCountWhite);
    // signOut puts every line back to 0 and white.
    board.signOut();
    for (auto line : {CountLine::Status, CountLine::Followers, CountLine::Comments, CountLine::Messages, CountLine::Mentions}) {
        EXPECT_EQ(board.count(line), "0");
        EXPECT_EQ(board.colour(line), box::kCountWhite);
    }
}

TEST(CountersClick, EachLineOpensItsPageAndRestartsItsTimers)
{
    struct Case {
        CountLine line;
        const char* page;
    };
    const Case cases[] = {
        {CountLine::Status, "http://site.test/1000001"},
        {CountLine::Followers, "http://site.test/1000001/fans"},
        {CountLine::Comments, "http://site.test/comments"},
        {CountLine::Messages, "http://site.test/messages"},
        {CountLine::Mentions, "http://site.test/atme"},
    };
    for (const auto& c : cases) {
        CounterBoard board;
        board.applyInitialRead(CounterRecord {"1", "1", "1", "1", "1", "1"});
        // click returns the page to open, the timer to stop first and the timers to start again.
        auto click = board.click(c.line, "1000001", "http://site.test");
        EXPECT_EQ(click.address, c.page);
        EXPECT_EQ(board.count(c.line), "0");
        // The second click finds the count at 0: it gives no address, but the same stop and
        // restarts.
        auto again = board.click(c.line, "1000001", "http://site.test");
        EXPECT_EQ(again.address, "") << "a count of 0 opens nothing";
        bool statusLine = c.line == CountLine::Status;
        EXPECT_EQ(again.stopFirst, statusLine ? CounterTimer::Poll : CounterTimer::Reminder);
        // Status restarts the timeline timer at 40000 and the poll at 60000; every other line
        // restarts only the reminder at 10000.
        auto expectedStarts = statusLine
            ? std::vector<box::TimerStart> {{CounterTimer::Timeline, 40000}, {CounterTimer::Poll, 60000}}
            : std::vector<box::TimerStart> {{CounterTimer::Reminder, 10000}};
        EXPECT_EQ(again.starts, expectedStarts) << "timers restart whether or not the page opened";
    }
}

} // namespace
