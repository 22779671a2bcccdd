#pragma once
// A GET whose answer is handed over block by block as it arrives, so a large file never sits in
// memory: the download engine under the updater, beside the whole-answer HttpExchange.
#include "platform/net/HttpExchange.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::net {

// "Content-Range: bytes first-last/total" of a partial answer; total is absent for "/*".
struct ContentRange {
    std::uint64_t first { 0 };
    std::uint64_t last { 0 };
    std::optional<std::uint64_t> total;
};

// The head of the final answer (after redirects).
struct StreamHead {
    long status { 0 };
    std::optional<std::uint64_t> contentLength; // as sent: of the encoded body when compressed
    std::optional<ContentRange> contentRange;
    std::string contentEncoding; // in lower case; empty when the body is sent as it is
};

class StreamReceiver {
public:
    virtual ~StreamReceiver() = default;
    // Called once before the first block (or at the end when the body is empty). False stops.
    virtual bool begin(const StreamHead& head) = 0;
    // The body's next bytes, decoded when the server compressed them. False stops.
    virtual bool block(std::span<const std::uint8_t> bytes) = 0;
};

struct StreamLimits {
    long connectTimeoutMs = 10000; // name resolution and connection together
    long stallTimeoutMs = 30000;   // nothing received for this long ends the transfer
    long deadlineMs = 60000;       // the whole transfer, connection included
};

struct StreamRequest {
    std::string url;                      // http or https only
    std::vector<std::string> headerLines; // "Name: value" sent exactly as given, no line ends
    std::size_t blockSize = 16 * 1024;    // the largest block handed to the receiver
    StreamLimits limits;
};

// GETs request.url without any cache, follows redirects and feeds the final answer to `receiver`.
// A compressed body (gzip or deflate) is decoded, so the receiver always sees the resource's
// bytes. None when the answer was read to its end and the receiver took every block; Stopped when
// the receiver refused; Timeout when the stall or the whole-transfer bound ran out; BadRequest when
// a header line holds a line break or control byte.
TransferError streamGet(const StreamRequest& request, StreamReceiver& receiver);

} // namespace platform::net
