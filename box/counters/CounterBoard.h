#pragma once
// The five counts under the bar's buttons and the reminders about them: what each timer tick and
// each click changes, as plain state for the counter panel's window to show.
#include "base/Text.h"
#include "box/counters/CounterRecord.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace box {

// The panel's lines, top to bottom.
enum class CountLine { Status, Followers, Comments, Messages, Mentions };
inline constexpr std::size_t kCountLines = 5;

// The bar's timers that keep the counts fresh.
enum class CounterTimer {
    Poll,     // status count and account card
    Reminder, // the four other counts and their notices
    Timeline, // one-shot timeline fetch after the status count was opened
};
inline constexpr int kPollPeriodMs = 60000;
inline constexpr int kReminderFirstMs = 1000; // the first tick after a sign-in
inline constexpr int kReminderPeriodMs = 10000;
inline constexpr int kTimelineDelayMs = 40000;

// Count colours as 0x00BBGGRR.
inline constexpr std::uint32_t kCountWhite = 0xFFFFFF;
inline constexpr std::uint32_t kCountRed = 0x0000FF;

struct TimerStart {
    CounterTimer timer;
    int periodMs;
    bool operator==(const TimerStart&) const = default;
};

// What a click on a line asks of the bar: stop one timer first, open a page (when `address` is not
// empty), then start the timers listed.
struct CountClick {
    CounterTimer stopFirst;
    base::Text address;
    std::vector<TimerStart> starts;
};

class CounterBoard {
public:
    // Every count "0" in white, no notice posted yet.
    CounterBoard();

    const base::Text& count(CountLine line) const { return m_counts[index(line)]; }
    std::uint32_t colour(CountLine line) const { return m_colours[index(line)]; }

    // The colour rule for every count: "0" white, any other non-empty text red, empty unchanged.
    void refreshCounters();

    // The first read after a sign-in (a record asked with the new-status flag): the status count, and
    // the other four only when all four are present.
    void applyInitialRead(const CounterRecord& record);

    // A poll tick's record: the status count shows `status` when new_status is "1", "0" when new_status
    // is "0" or missing, and stays for any other value.
    void applyPollRead(const CounterRecord& record);

    // A reminder tick's record: the four counts when all four are present; then, with `remindersOn`,
    // one notice for each count (followers, comments, messages, mentions) that is neither "0" nor
    // empty and differs from the last notice of its kind. Returns the notices in order; each replaces
    // the one before, so the last one shows.
    std::vector<base::Text> applyReminderRead(const CounterRecord& record, bool remindersOn);

    // A left click on `line`'s caption or count. A count that is neither "0" nor empty opens its page
    // on `site` (the microblog web site) and goes back to "0" in white, and its notice may come again.
    CountClick click(CountLine line, const base::Text& accountId, std::string_view site);

    // After a sign-out: every count "0" in white. The last notices stay.
    void signOut();

    // The reminder notice for `count` on `line` (not the status line), padded for the notice line.
    static base::Text reminderNotice(CountLine line, const base::Text& count);

private:
    static std::size_t index(CountLine line) { return static_cast<std::size_t>(line); }
    void setCount(CountLine line, const base::Text& text) { m_counts[index(line)] = text; }
    base::Text& lastNotice(CountLine line) { return m_lastNotices[index(line)]; }

    std::array<base::Text, kCountLines> m_counts;
    std::array<std::uint32_t, kCountLines> m_colours;
    std::array<base::Text, kCountLines> m_lastNotices; // the status line has none
};

} // namespace box
