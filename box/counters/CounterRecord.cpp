#include "box/counters/CounterRecord.h"

#include "microblog/MicroblogClient.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <cctype>

namespace box {
namespace {

// A count is a whole number; anything else in its place (text, a sign, a huge run of digits) is
// taken as missing, so it is neither shown nor announced.
void readCount(const xml::XmlDocument& document, std::string_view path, base::Text& count)
{
    document.valueAt(path, count);
    bool number = !count.empty() && count.size() <= 9
        && std::all_of(count.begin(), count.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!number)
        count.clear();
}

} // namespace

std::optional<CounterRecord> readCounterAnswer(const base::ByteSet& body)
{
    if (body.empty())
        return std::nullopt;
    xml::XmlDocument document;
    if (!document.load(body, false, false))
        return std::nullopt;
    CounterRecord record;
    readCount(document, "count/status/", record.status);
    readCount(document, "count/followers/", record.followers);
    readCount(document, "count/comments/", record.comments);
    readCount(document, "count/dm/", record.dm);
    readCount(document, "count/mentions/", record.mentions);
    readCount(document, "count/new_status/", record.newStatus);
    return record;
}

std::optional<CounterRecord> fetchCounters(microblog::MicroblogClient& client, bool withNewStatus)
{
    return readCounterAnswer(client.statusesUnread(withNewStatus ? 1 : 0).body);
}

void fetchLatestStatus(microblog::MicroblogClient& client)
{
    client.statusesFriendsTimeline({}, {}, 1);
}

} // namespace box
