#pragma once
// The unread counts of the signed-in account, as the service's unread-count method answers them.
#include "base/Text.h"

#include <optional>

namespace microblog {
class MicroblogClient;
}

namespace box {

// Each field as the answer wrote it; empty when the answer lacks it or it is not a whole number.
struct CounterRecord {
    base::Text status;    // "count/status/": new statuses in the home timeline
    base::Text followers; // "count/followers/"
    base::Text comments;  // "count/comments/"
    base::Text dm;        // "count/dm/": private messages
    base::Text mentions;  // "count/mentions/"
    base::Text newStatus; // "count/new_status/": "1" when status is to be shown
};

// The record of an unread-count answer; nothing when the answer is empty or not XML (the counts then
// stay as they were).
std::optional<CounterRecord> readCounterAnswer(const base::ByteSet& body);

// Asks the service for the unread counts ("with_new_status=1" when `withNewStatus`) and reads the
// answer. Blocks on the network: call it on a worker.
std::optional<CounterRecord> fetchCounters(microblog::MicroblogClient& client, bool withNewStatus);

// The one-shot timeline fetch after the status count was opened (its answer is not needed: fetching
// resets the service's new-status count). Blocks on the network.
void fetchLatestStatus(microblog::MicroblogClient& client);

} // namespace box
