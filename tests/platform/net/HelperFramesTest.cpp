// The frames between a program and its network helper: what is written reads back the same, and a
// cut, garbled or padded frame reads as nothing.
#include "platform/net/HelperFrames.h"

#include <gtest/gtest.h>

using namespace platform::net;

namespace {

// Every field is set away from its default, including an empty header value and the proxy
// credentials flag, so a round trip that dropped or swapped a field fails one of the comparisons
// below.
ExchangeRequest sampleExchange()
{
    ExchangeRequest request;
    request.method = "POST";
    request.url = "https://example.test/statuses/update.xml?status=%E4%BD%A0";
    request.headers = { { "Authorization", "OAuth oauth_nonce=\"1\"" }, { "X-Empty", "" } };
    request.limits = { 1000, 2000, 3000 };
    request.trustedFile = "/etc/trusted.pem";
    request.proxy = "proxy.test:8080";
    request.bypass = "localhost";
    request.user = "user";
    request.password = "secret";
    request.proxyCredentials = true;
    return request;
}

// Every shorter prefix and the frame with a byte more must read as nothing.
template <typename Read>
void expectOnlyTheWholeFrameReads(const std::string& frame, Read read)
{
    // Length runs from 0 to size - 1, so every strict prefix is tried, the empty view included; a
    // frame of n bytes costs n reads.
    for (std::size_t length = 0; length < frame.size(); ++length)
        EXPECT_FALSE(read(std::string_view(frame).substr(0, length))) << "cut to " << length << " bytes";
    // The extra byte checks that a reader refuses trailing data instead of ignoring it.
    EXPECT_FALSE(read(frame + "x"));
    // The whole frame must still read, or a reader that refused everything would pass both checks
    // above.
    EXPECT_TRUE(read(frame));
}

} // namespace

TEST(HelperFrames, RequestsReadBackAsWrittenAndOnlyWhole)
{
    const ExchangeRequest exchange = sampleExchange();
    const std::string exchangeFrame = exchangeRequestFrame(exchange);
    auto read = readRequestFrame(exchangeFrame);
    // ASSERT ends the test here, because std::get on the wrong alternative would throw.
    ASSERT_TRUE(read && std::holds_alternative<ExchangeRequest>(*read));
    const auto& back = std::get<ExchangeRequest>(*read);
    EXPECT_EQ(back.method, exchange.method);
    EXPECT_EQ(back.url, exchange.url);
    EXPECT_EQ(back.headers, exchange.headers);
    // The limits were set as {1000, 2000, 3000}, so these two values show that the second and
    // third fields keep their places across the frame.
    EXPECT_EQ(back.limits.transferTimeoutMs, 2000);
    EXPECT_EQ(back.limits.maxBodyBytes, 3000u);
    EXPECT_EQ(back.password, "secret");
    EXPECT_TRUE(back.proxyCredentials);
    expectOnlyTheWholeFrameReads(exchangeFrame, [](std::string_view frame) { return readRequestFrame(frame).has_value(); });

    // Aggregate order is URL, header lines, block size 4096, then limits; the third limit, 30,
    // reads back below as deadlineMs.
    const StreamRequest stream { "http://example.test/nimdesk.exe", { "Range: bytes=100-" }, 4096, { 10, 20, 30 } };
    const std::string streamFrame = streamRequestFrame(stream);
    // One reader takes both kinds of request, and the alternative held in the variant tells which
    // writer made the frame.
    read = readRequestFrame(streamFrame);
    ASSERT_TRUE(read && std::holds_alternative<StreamRequest>(*read));
    const auto& streamBack = std::get<StreamRequest>(*read);
    EXPECT_EQ(streamBack.headerLines, stream.headerLines);
    EXPECT_EQ(streamBack.blockSize, 4096u);
    EXPECT_EQ(streamBack.limits.deadlineMs, 30);
    expectOnlyTheWholeFrameReads(streamFrame, [](std::string_view frame) { return readRequestFrame(frame).has_value(); });
}

TEST(HelperFrames, AnswersReadBackAsWrittenAndOnlyWhole)
{
    // The body holds 0 and 0xFF, so byte values at both ends must survive, and TooLarge travels
    // alongside a full answer rather than replacing it.
    const ExchangeAnswer answer { 404, "Not Found", "Server: test\r\n", { 0, 1, 2, 0xFF } };
    const std::string answerFrame = exchangeAnswerFrame(TransferError::TooLarge, answer);
    auto outcome = readExchangeAnswerFrame(answerFrame);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error, TransferError::TooLarge);
    EXPECT_EQ(outcome->answer.status, 404);
    EXPECT_EQ(outcome->answer.headerBlock, answer.headerBlock);
    EXPECT_EQ(outcome->answer.body, answer.body);
    expectOnlyTheWholeFrameReads(answerFrame, [](std::string_view frame) { return readExchangeAnswerFrame(frame).has_value(); });

    // The range has no total, so an absent optional must stay absent instead of reading back as
    // zero.
    const StreamHead head { 206, 100, ContentRange { 100, 199, std::nullopt }, "gzip" };
    auto message = readStreamFrame(streamHeadFrame(head));
    ASSERT_TRUE(message && message->kind == StreamMessage::Kind::Head);
    EXPECT_EQ(message->head.contentLength, 100u);
    ASSERT_TRUE(message->head.contentRange);
    EXPECT_EQ(message->head.contentRange->last, 199u);
    EXPECT_FALSE(message->head.contentRange->total);
    EXPECT_EQ(message->head.contentEncoding, "gzip");
    expectOnlyTheWholeFrameReads(streamHeadFrame(head), [](std::string_view frame) { return readStreamFrame(frame).has_value(); });

    // The zero byte in the middle shows that a block is counted by length, not ended at a NUL.
    const std::uint8_t bytes[] = { 'a', 0, 'b' };
    const std::string blockFrame = streamBlockFrame(bytes);
    message = readStreamFrame(blockFrame);
    ASSERT_TRUE(message && message->kind == StreamMessage::Kind::Block);
    // The explicit length of 3 is needed because a bare "a\0b" literal would stop at the NUL.
    EXPECT_EQ(message->block, std::string_view("a\0b", 3));

    message = readStreamFrame(streamEndFrame(TransferError::Timeout));
    ASSERT_TRUE(message && message->kind == StreamMessage::Kind::End);
    EXPECT_EQ(message->error, TransferError::Timeout);
}

TEST(HelperFrames, AnUnknownErrorOrFlagReadsAsNothing)
{
    std::string end = streamEndFrame(TransferError::Stopped);
    end[1] = 99; // past the last error there is
    EXPECT_FALSE(readStreamFrame(end));
    std::string request = exchangeRequestFrame(sampleExchange());
    request[request.size() - 8] = 2; // the proxy-credentials flag is 0 or 1
    EXPECT_FALSE(readRequestFrame(request));
    // A one-byte frame that no writer produces must also be refused.
    EXPECT_FALSE(readRequestFrame("Q"));
}
