/*
 * Encodes and decodes the frames exchanged with the network helper: requests sent down to it, and
 * the exchange answer or stream head, block and end messages it sends back. Each frame starts with
 * a one-byte tag, then fields written by Writer as 8-byte little-endian numbers and
 * length-prefixed texts. Every read function mirrors its writer field for field, so both must
 * change together, and a frame is accepted only when every field parses and no bytes remain.
 */
#include "platform/net/HelperFrames.h"

namespace platform::net {
namespace {

enum Tag : char {
    kExchangeRequest = 'X',
    kStreamRequest = 'S',
    kExchangeAnswer = 'A',
    kStreamHead = 'H',
    kStreamBlock = 'B',
    kStreamEnd = 'E',
};

class Writer {
public:
    explicit Writer(Tag tag) { m_bytes.push_back(tag); }
    // Always eight bytes, lowest first: 5 becomes 0x05 followed by seven zero bytes.
    Writer& number(std::uint64_t value)
    {
        for (int shift = 0; shift < 64; shift += 8)
            m_bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        return *this;
    }
    // The length as a number, then the bytes: "GET" takes 8 + 3 = 11 bytes.
    Writer& text(std::string_view value)
    {
        number(value.size());
        m_bytes.append(value);
        return *this;
    }
    // A 0 or 1 presence flag and then the value, 0 when absent, so the field is always 16 bytes
    // and Reader::optional can check the flag.
    Writer& optional(const std::optional<std::uint64_t>& value)
    {
        number(value ? 1 : 0);
        return number(value.value_or(0));
    }
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads what Writer wrote; after the first short or garbled field every read fails.
class Reader {
public:
    explicit Reader(std::string_view payload) : m_rest(payload) { }
    bool tag(Tag expected)
    {
        // A mismatch neither consumes nor fails, so readRequestFrame and readStreamFrame can try
        // another tag on the same reader.
        if (m_rest.empty() || m_rest.front() != expected)
            return false;
        m_rest.remove_prefix(1);
        return true;
    }
    bool number(std::uint64_t& value)
    {
        if (m_rest.size() < 8)
            return fail();
        value = 0;
        // Walks from the eighth byte down to the first, so the first byte ends up lowest, undoing
        // Writer::number.
        for (int at = 7; at >= 0; --at)
            value = (value << 8) | static_cast<unsigned char>(m_rest[static_cast<std::size_t>(at)]);
        m_rest.remove_prefix(8);
        return true;
    }
    template <typename Number>
    bool numberAs(Number& value)
    {
        std::uint64_t raw = 0;
        if (!number(raw))
            return false;
        // Only the eight bytes are checked; the value is converted to the field's type with
        // static_cast.
        value = static_cast<Number>(raw);
        return true;
    }
    bool view(std::string_view& value)
    {
        std::uint64_t length = 0;
        // The length is checked against what is left, so a huge length in a garbled frame fails
        // instead of reading past the payload.
        if (!number(length) || length > m_rest.size())
            return fail();
        // The view points into the payload given to the constructor and is valid only as long as
        // those bytes are.
        value = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        return true;
    }
    bool text(std::string& value)
    {
        std::string_view seen;
        if (!view(seen))
            return false;
        value = seen;
        return true;
    }
    bool flag(bool& value)
    {
        std::uint64_t raw = 0;
        // Anything but 0 or 1 marks the frame as garbled.
        if (!number(raw) || raw > 1)
            return fail();
        value = raw == 1;
        return true;
    }
    bool optional(std::optional<std::uint64_t>& value)
    {
        bool present = false;
        std::uint64_t raw = 0;
        if (!flag(present) || !number(raw))
            return false;
        value = present ? std::optional(raw) : std::nullopt;
        return true;
    }
    bool error(TransferError& value)
    {
        std::uint64_t raw = 0;
        // Accepts 0 up to the value of Stopped, so any number beyond that enumerator fails.
        if (!number(raw) || raw > static_cast<std::uint64_t>(TransferError::Stopped))
            return fail();
        value = static_cast<TransferError>(raw);
        return true;
    }
    // True when every field read well and nothing is left over.
    bool complete() const { return !m_failed && m_rest.empty(); }

private:
    bool fail()
    {
        // Emptying the rest makes every later number or view fail on size, so a chain of reads
        // need only be checked as a whole.
        m_failed = true;
        m_rest = {};
        return false;
    }

    std::string_view m_rest;
    bool m_failed = false;
};

std::optional<HelperRequest> readExchangeRequest(Reader& reader)
{
    ExchangeRequest request;
    std::uint64_t headerCount = 0;
    if (!reader.text(request.method) || !reader.text(request.url) || !reader.number(headerCount))
        return std::nullopt;
    // headerCount comes from the frame, but each pair read fails as soon as the bytes run out, so
    // a large count ends early.
    for (std::uint64_t index = 0; index < headerCount; ++index) {
        std::string name, value;
        if (!reader.text(name) || !reader.text(value))
            return std::nullopt;
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    auto& limits = request.limits;
    if (!reader.numberAs(limits.connectTimeoutMs) || !reader.numberAs(limits.transferTimeoutMs)
        || !reader.numberAs(limits.maxBodyBytes) || !reader.text(request.trustedFile) || !reader.text(request.proxy)
        || !reader.text(request.bypass) || !reader.text(request.user) || !reader.text(request.password)
        || !reader.flag(request.proxyCredentials) || !reader.complete())
        return std::nullopt;
    return request;
}

std::optional<HelperRequest> readStreamRequest(Reader& reader)
{
    StreamRequest request;
    std::uint64_t lineCount = 0;
    if (!reader.text(request.url) || !reader.number(lineCount))
        return std::nullopt;
    for (std::uint64_t index = 0; index < lineCount; ++index) {
        // Reads straight into a new empty line at the back of headerLines.
        if (!reader.text(request.headerLines.emplace_back()))
            return std::nullopt;
    }
    auto& limits = request.limits;
    if (!reader.numberAs(request.blockSize) || !reader.numberAs(limits.connectTimeoutMs)
        || !reader.numberAs(limits.stallTimeoutMs) || !reader.numberAs(limits.deadlineMs) || !reader.complete())
        return std::nullopt;
    return request;
}

} // namespace

std::string exchangeRequestFrame(const ExchangeRequest& request)
{
    Writer writer(kExchangeRequest);
    writer.text(request.method).text(request.url).number(request.headers.size());
    for (const auto& [name, value] : request.headers)
        writer.text(name).text(value);
    const auto& limits = request.limits;
    writer.number(static_cast<std::uint64_t>(limits.connectTimeoutMs))
        .number(static_cast<std::uint64_t>(limits.transferTimeoutMs))
        .number(limits.maxBodyBytes)
        .text(request.trustedFile)
        .text(request.proxy)
        .text(request.bypass)
        .text(request.user)
        .text(request.password)
        .number(request.proxyCredentials ? 1 : 0);
    return writer.take();
}

std::string streamRequestFrame(const StreamRequest& request)
{
    Writer writer(kStreamRequest);
    writer.text(request.url).number(request.headerLines.size());
    for (const auto& line : request.headerLines)
        writer.text(line);
    writer.number(request.blockSize)
        .number(static_cast<std::uint64_t>(request.limits.connectTimeoutMs))
        .number(static_cast<std::uint64_t>(request.limits.stallTimeoutMs))
        .number(static_cast<std::uint64_t>(request.limits.deadlineMs));
    return writer.take();
}

std::optional<HelperRequest> readRequestFrame(std::string_view payload)
{
    Reader reader(payload);
    // The tag decides which request follows; an unknown tag or an empty payload gives nothing.
    if (reader.tag(kExchangeRequest))
        return readExchangeRequest(reader);
    if (reader.tag(kStreamRequest))
        return readStreamRequest(reader);
    return std::nullopt;
}

std::string exchangeAnswerFrame(TransferError error, const ExchangeAnswer& answer)
{
    Writer writer(kExchangeAnswer);
    writer.number(static_cast<std::uint64_t>(error))
        .number(static_cast<std::uint64_t>(answer.status))
        .text(answer.statusText)
        .text(answer.headerBlock)
        .text({reinterpret_cast<const char*>(answer.body.data()), answer.body.size()});
    return writer.take();
}

std::optional<ExchangeOutcome> readExchangeAnswerFrame(std::string_view payload)
{
    Reader reader(payload);
    ExchangeOutcome outcome;
    std::string_view body;
    if (!reader.tag(kExchangeAnswer) || !reader.error(outcome.error) || !reader.numberAs(outcome.answer.status)
        || !reader.text(outcome.answer.statusText) || !reader.text(outcome.answer.headerBlock) || !reader.view(body)
        || !reader.complete())
        return std::nullopt;
    // The view points into payload, so the body is copied out before payload can go away.
    outcome.answer.body.assign(body.begin(), body.end());
    return outcome;
}

std::string streamHeadFrame(const StreamHead& head)
{
    Writer writer(kStreamHead);
    writer.number(static_cast<std::uint64_t>(head.status))
        .optional(head.contentLength)
        .number(head.contentRange ? 1 : 0);
    if (head.contentRange)
        writer.number(head.contentRange->first).number(head.contentRange->last).optional(head.contentRange->total);
    writer.text(head.contentEncoding);
    return writer.take();
}

std::string streamBlockFrame(std::span<const std::uint8_t> bytes)
{
    // One tag byte, an 8-byte length and the bytes, so a block of n bytes makes a frame of n + 9.
    return Writer(kStreamBlock).text({reinterpret_cast<const char*>(bytes.data()), bytes.size()}).take();
}

std::string streamEndFrame(TransferError error)
{
    return Writer(kStreamEnd).number(static_cast<std::uint64_t>(error)).take();
}

std::optional<StreamMessage> readStreamFrame(std::string_view payload)
{
    Reader reader(payload);
    StreamMessage message;
    // message.block is a view into payload, so the caller must keep the frame's bytes while it
    // uses the block.
    if (reader.tag(kStreamBlock)) {
        message.kind = StreamMessage::Kind::Block;
        if (!reader.view(message.block) || !reader.complete())
            return std::nullopt;
        return message;
    }
    if (reader.tag(kStreamEnd)) {
        message.kind = StreamMessage::Kind::End;
        if (!reader.error(message.error) || !reader.complete())
            return std::nullopt;
        return message;
    }
    if (!reader.tag(kStreamHead))
        return std::nullopt;
    message.kind = StreamMessage::Kind::Head;
    bool hasRange = false;
    if (!reader.numberAs(message.head.status) || !reader.optional(message.head.contentLength) || !reader.flag(hasRange))
        return std::nullopt;
    if (hasRange) {
        ContentRange range;
        if (!reader.number(range.first) || !reader.number(range.last) || !reader.optional(range.total))
            return std::nullopt;
        message.head.contentRange = range;
    }
    // The encoding closes the frame, and complete() then requires nothing after it.
    if (!reader.text(message.head.contentEncoding) || !reader.complete())
        return std::nullopt;
    return message;
}

} // namespace platform::net
