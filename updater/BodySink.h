#pragma once
// Where an HTTP GET delivers its answer, block by block, as it arrives.
#include <cstdint>
#include <optional>
#include <span>

namespace updater {

class BodySink {
public:
    virtual ~BodySink() = default;

    // Called once, before the first block (or at the end when the body is empty), with the
    // answer's status and its Content-Length (nothing when the server sent none). False stops the
    // transfer.
    virtual bool begin(int status, std::optional<std::uint64_t> contentLength) = 0;

    // Called for every block received, in order. False stops the transfer.
    virtual bool block(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace updater
