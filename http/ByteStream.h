#pragma once
// What request building and answer reading need of a transport, so both can be driven by a
// socket or by memory alike.
#include "base/Text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace http {

class ByteStream {
public:
    virtual ~ByteStream() = default;

    // Writes all of `bytes`; false when the stream could not take them.
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // Up to `maxBytes` bytes; none at the end of the stream; nothing on an error or time-out.
    virtual std::optional<base::ByteSet> read(std::size_t maxBytes) = 0;
};

} // namespace http
