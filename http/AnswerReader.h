#pragma once
// Reads one HTTP answer off a stream: the status line and headers, then the body as the headers
// announce it, so a peer that keeps the connection open after answering does not hold us.
#include "base/Text.h"
#include "http/ByteStream.h"

#include <cstddef>

namespace http {

enum class AnswerEnd {
    Complete,  // the body ended where the headers said, or at the close they left it to
    Cut,       // the stream ended or failed (time-out included) before the answer was whole
    TooLarge,  // the answer passed the cap; the bytes up to it are kept
    Malformed, // the headers announce a length or chunk that cannot be read
};

struct Answer {
    // The status line and headers as received (lines ending in CR LF), then the body (chunked
    // bodies decoded).
    base::ByteSet bytes;
    AnswerEnd end = AnswerEnd::Complete;
};

// Reads until the answer is whole, the stream ends or fails, or `maxBytes` are held. Interim
// answers (1xx) are skipped. The body length comes from Transfer-Encoding: chunked, else
// Content-Length, else (none announced) the end of the stream; answers to 204 and 304 have none.
Answer readAnswer(ByteStream& stream, std::size_t maxBytes);

} // namespace http
