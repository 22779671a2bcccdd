#include "box/counters/CounterBoard.h"

#include "base/GbkLiteral.h"
#include "box/NoticeText.h"

namespace box {
namespace {

constexpr CountLine kReminderLines[] = {CountLine::Followers, CountLine::Comments, CountLine::Messages,
    CountLine::Mentions};

const base::Text& recordCount(const CounterRecord& record, CountLine line)
{
    switch (line) {
    case CountLine::Status:
        return record.status;
    case CountLine::Followers:
        return record.followers;
    case CountLine::Comments:
        return record.comments;
    case CountLine::Messages:
        return record.dm;
    case CountLine::Mentions:
        break;
    }
    return record.mentions;
}

bool hasFourCounts(const CounterRecord& record)
{
    return !record.followers.empty() && !record.comments.empty() && !record.dm.empty() && !record.mentions.empty();
}

bool isOpenable(const base::Text& count)
{
    return !count.empty() && count != "0";
}

// The page each line opens, below the site's root.
base::Text pageOf(CountLine line, const base::Text& accountId)
{
    switch (line) {
    case CountLine::Status:
        return "/" + accountId;
    case CountLine::Followers:
        return "/" + accountId + "/fans";
    case CountLine::Comments:
        return "/comments";
    case CountLine::Messages:
        return "/messages";
    case CountLine::Mentions:
        break;
    }
    return "/atme";
}

} // namespace

CounterBoard::CounterBoard()
{
    signOut();
}

void CounterBoard::refreshCounters()
{
    for (std::size_t i = 0; i < kCountLines; ++i) {
        if (m_counts[i] == "0")
            m_colours[i] = kCountWhite;
        else if (!m_counts[i].empty())
            m_colours[i] = kCountRed;
    }
}

void CounterBoard::applyInitialRead(const CounterRecord& record)
{
    setCount(CountLine::Status, record.status);
    if (hasFourCounts(record)) {
        for (CountLine line : kReminderLines)
            setCount(line, recordCount(record, line));
    }
    refreshCounters();
}

void CounterBoard::applyPollRead(const CounterRecord& record)
{
    if (record.newStatus == "1")
        setCount(CountLine::Status, record.status);
    else if (record.newStatus == "0" || record.newStatus.empty())
        setCount(CountLine::Status, "0");
    refreshCounters();
}

std::vector<base::Text> CounterBoard::applyReminderRead(const CounterRecord& record, bool remindersOn)
{
    if (hasFourCounts(record)) {
        for (CountLine line : kReminderLines)
            setCount(line, recordCount(record, line));
    }
    refreshCounters();
    std::vector<base::Text> notices;
    if (!remindersOn)
        return notices;
    for (CountLine line : kReminderLines) {
        const base::Text& value = recordCount(record, line);
        if (isOpenable(value) && value != lastNotice(line)) {
            lastNotice(line) = value;
            notices.push_back(reminderNotice(line, value));
        }
    }
    return notices;
}

CountClick CounterBoard::click(CountLine line, const base::Text& accountId, std::string_view site)
{
    bool statusLine = line == CountLine::Status;
    CountClick result {statusLine ? CounterTimer::Poll : CounterTimer::Reminder, {}, {}};
    if (isOpenable(count(line))) {
        if (site.ends_with('/'))
            site.remove_suffix(1);
        result.address = base::Text(site) + pageOf(line, accountId);
        setCount(line, "0");
        m_colours[index(line)] = kCountWhite;
        if (!statusLine)
            lastNotice(line) = "0";
    }
    if (statusLine)
        result.starts = {{CounterTimer::Timeline, kTimelineDelayMs}, {CounterTimer::Poll, kPollPeriodMs}};
    else
        result.starts = {{CounterTimer::Reminder, kReminderPeriodMs}};
    return result;
}

void CounterBoard::signOut()
{
    m_counts.fill("0");
    m_colours.fill(kCountWhite);
}

base::Text CounterBoard::reminderNotice(CountLine line, const base::Text& count)
{
    switch (line) {
    case CountLine::Followers:
        return noticeText(16, "增加"_gbk + count + "位新粉丝"_gbk, 11);
    case CountLine::Comments:
        return noticeText(17, "有"_gbk + count + "条新评论"_gbk, 11);
    case CountLine::Messages:
        return noticeText(17, "有"_gbk + count + "条新私信"_gbk, 11);
    case CountLine::Mentions:
        return noticeText(17, count + "  条微博提到我"_gbk, 11);
    case CountLine::Status:
        break;
    }
    return {};
}

} // namespace box
