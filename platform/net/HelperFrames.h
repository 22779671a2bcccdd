#pragma once
// The messages between a program and its network helper process, each one frame's payload: a
// request (an exchange or a streaming GET), then the exchange's answer, or the stream's head,
// blocks and end. Readers check every length and value, so a garbled frame reads as nothing.
// Internal to platform/net.
#include "platform/net/TransferEngine.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform::net {

using HelperRequest = std::variant<ExchangeRequest, StreamRequest>;

std::string exchangeRequestFrame(const ExchangeRequest& request);
std::string streamRequestFrame(const StreamRequest& request);
std::optional<HelperRequest> readRequestFrame(std::string_view payload);

struct ExchangeOutcome {
    TransferError error = TransferError::None;
    ExchangeAnswer answer;
};
std::string exchangeAnswerFrame(TransferError error, const ExchangeAnswer& answer);
std::optional<ExchangeOutcome> readExchangeAnswerFrame(std::string_view payload);

// One message of a stream's answer: its head, a block of its body, or its end with the result.
struct StreamMessage {
    enum class Kind { Head, Block, End };
    Kind kind = Kind::End;
    StreamHead head;
    std::string_view block; // points into the payload read
    TransferError error = TransferError::None;
};
std::string streamHeadFrame(const StreamHead& head);
std::string streamBlockFrame(std::span<const std::uint8_t> bytes);
std::string streamEndFrame(TransferError error);
std::optional<StreamMessage> readStreamFrame(std::string_view payload);

} // namespace platform::net
