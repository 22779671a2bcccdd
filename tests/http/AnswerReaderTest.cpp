/*
 * Feeds scripted byte pieces to readAnswer, then checks the bytes it keeps and how it reports the
 * end of the answer. The kept bytes are the head as received with line ends turned into CRLF,
 * followed by the body with any chunk framing removed. The cases cover counted, chunked and
 * until-close bodies, peers that close and peers that stay open, malformed framing, and the byte
 * cap.
 */
#include "http/AnswerReader.h"
#include "tests/http/ScriptedStream.h"

#include <gtest/gtest.h>

using namespace http;
using http::test::ScriptedStream;

namespace {

struct Case {
    const char* what;
    std::vector<std::string> pieces;
    bool failAtEnd; // the peer keeps the connection open (reads time out) instead of closing
    std::string bytes;
    AnswerEnd end;
    // Defaults to 1 MiB (1,048,576 bytes), far above every case that does not set its own cap.
    size_t maxBytes = 1 << 20;
};

const std::string kHead = "HTTP/1.1 200 OK\r\n";

} // namespace

TEST(AnswerReader, ReadsTheBodyAsTheHeadersAnnounceIt)
{
    // In the cap cases the limit is the head plus 10 bytes. "Content-Length: 100" and the blank
    // line after it take 19 + 4 = 23 bytes, and an until-close head is kHead plus one CRLF, 2
    // bytes more, so 10 body bytes are kept and TooLarge is reported. With a 50-byte cap only the
    // 17-byte status line fits before the long header. Malformed framing keeps what was read up to
    // the fault: a bad chunk size leaves the head alone, and a missing CRLF after the data still
    // keeps "ab".
    const Case cases[] = {
        {"counted, peer stays", {kHead + "Content-Length: 5\r\n\r\nhello", "ignored"}, true, kHead + "Content-Length: 5\r\n\r\nhello", AnswerEnd::Complete},
        {"counted in pieces", {kHead + "Content-Len", "gth: 5\r\n\r\nhe", "l", "lo"}, true, kHead + "Content-Length: 5\r\n\r\nhello", AnswerEnd::Complete},
        {"counted, cut short", {kHead + "Content-Length: 9\r\n\r\nhel"}, false, kHead + "Content-Length: 9\r\n\r\nhel", AnswerEnd::Cut},
        {"counted, times out", {kHead + "Content-Length: 9\r\n\r\nhel"}, true, kHead + "Content-Length: 9\r\n\r\nhel", AnswerEnd::Cut},
        {"chunked, peer stays", {kHead + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nA;ext=1\r\n0123456789\r\n0\r\nTrailer: x\r\n\r\n"}, true,
            kHead + "Transfer-Encoding: chunked\r\n\r\nhello0123456789", AnswerEnd::Complete},
        {"chunked, cut", {kHead + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel"}, false, kHead + "Transfer-Encoding: chunked\r\n\r\nhel", AnswerEnd::Cut},
        {"chunked, bad size", {kHead + "Transfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n"}, false, kHead + "Transfer-Encoding: chunked\r\n\r\n", AnswerEnd::Malformed},
        {"chunked, huge size", {kHead + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFF\r\n"}, false, kHead + "Transfer-Encoding: chunked\r\n\r\n", AnswerEnd::Malformed},
        {"chunked, no line end after data", {kHead + "Transfer-Encoding: chunked\r\n\r\n2\r\nabXY\r\n0\r\n\r\n"}, false, kHead + "Transfer-Encoding: chunked\r\n\r\nab", AnswerEnd::Malformed},
        {"chunked wins over a length", {kHead + "Content-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n"}, true,
            kHead + "Content-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\nx", AnswerEnd::Complete},
        {"no length: until close", {kHead + "\r\nall", " of it"}, false, kHead + "\r\nall of it", AnswerEnd::Complete},
        {"no length, times out", {kHead + "\r\nsome"}, true, kHead + "\r\nsome", AnswerEnd::Cut},
        {"interim answer skipped", {"HTTP/1.1 100 Continue\r\n\r\n" + kHead + "Content-Length: 2\r\n\r\nok"}, true,
            "HTTP/1.1 100 Continue\r\n\r\n" + kHead + "Content-Length: 2\r\n\r\nok", AnswerEnd::Complete},
        {"204 has no body", {"HTTP/1.1 204 No Content\r\n\r\n"}, true, "HTTP/1.1 204 No Content\r\n\r\n", AnswerEnd::Complete},
        {"bare line feeds", {"HTTP/1.1 200 OK\nContent-Length: 2\n\nok"}, true, kHead + "Content-Length: 2\r\n\r\nok", AnswerEnd::Complete},
        {"two lengths disagree", {kHead + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc"}, false,
            kHead + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n", AnswerEnd::Malformed},
        {"length not a number", {kHead + "Content-Length: -1\r\n\r\nabc"}, false, kHead + "Content-Length: -1\r\n\r\n", AnswerEnd::Malformed},
        {"nothing at all", {}, false, "", AnswerEnd::Cut},
        {"nothing, times out", {}, true, "", AnswerEnd::Cut},
        {"head cut off", {kHead + "Content-Le"}, false, kHead, AnswerEnd::Cut},
        {"binary without line ends", {std::string(10000, '\xFF')}, false, "", AnswerEnd::Cut},
        {"past the cap, counted", {kHead + "Content-Length: 100\r\n\r\n" + std::string(100, 'x')}, false,
            kHead + "Content-Length: 100\r\n\r\n" + std::string(10, 'x'), AnswerEnd::TooLarge, kHead.size() + 23 + 10},
        {"past the cap, until close", {kHead + "\r\n" + std::string(100, 'x')}, false, kHead + "\r\n" + std::string(10, 'x'), AnswerEnd::TooLarge,
            kHead.size() + 2 + 10},
        {"past the cap in the head", {kHead + "X-Long: " + std::string(100, 'y') + "\r\n\r\n"}, false, kHead, AnswerEnd::TooLarge, 50},
    };
    for (const auto& c : cases) {
        // failAtEnd makes the stream time out after the last piece instead of closing. That turns
        // an unfinished or until-close body into Cut, while a counted or chunked body that is
        // already whole stays Complete.
        ScriptedStream stream(c.pieces, c.failAtEnd);
        Answer answer = readAnswer(stream, c.maxBytes);
        EXPECT_EQ(std::string(answer.bytes.begin(), answer.bytes.end()), c.bytes) << c.what;
        EXPECT_EQ(answer.end, c.end) << c.what;
    }
}
