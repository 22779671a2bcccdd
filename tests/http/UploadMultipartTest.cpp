/*
 * Drives HttpClient::uploadMultipart against a LoopbackServer, under the fixture's short connect
 * and transfer time bounds. Each test checks the request the peer recorded and the reply the
 * client built. The peers give a counted answer, a chunked answer, answers cut off or never sent,
 * and a drip that never ends. Unreachable or unparsable addresses must give an empty reply.
 */
#include "http/HttpClient.h"
#include "tests/http/NetworkFixture.h"

#include <gmock/gmock.h>

#include <thread>

using http::HttpClient;
using http::HttpReply;
using http::test::LoopbackServer;

namespace {

class UploadMultipart : public http::test::NetworkFixture {
protected:
    // A single text field: 中 URL-encoded twice. It decodes to GBK and goes out as UTF-8, which the
    // first test checks at the end of the sent body.
    HttpReply upload(const std::string& url) { return HttpClient().uploadMultipart(url, {"status=%25E4%25B8%25AD"}); }
};

using http::test::asText;

} // namespace

TEST_F(UploadMultipart, PostsToTheHostAndPortOfTheAddressAndReadsTheWholeAnswer)
{
    std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n<status>\xE4\xB8\xAD</status>";
    // Replaces the placeholder with the real body length: "<status>" (8) + 3 UTF-8 bytes +
    // "</status>" (9) = 20.
    answer.replace(answer.find("12"), 2, std::to_string(answer.size() - answer.find("<status>")));
    serve([answer](platform::net::TcpSocket& peer, auto&, LoopbackServer& server) {
        peer.sendText(answer);
        server.holdUntilStopped();  // keeps the connection open: the announced length ends the answer
    });
    HttpReply reply;
    auto took = millisecondsOf([&] { reply = upload(server().url("/statuses/upload.xml?source=1")); });
    // The peer keeps the connection open, so finishing well inside the bound shows the client
    // stopped at the announced length rather than at a time-out.
    EXPECT_LT(took, kTransferTimeoutMs / 2);
    EXPECT_EQ(asText(reply.body), answer);
    // reply.text is the same answer with its UTF-8 body turned into GBK "\xD6\xD0".
    EXPECT_EQ(reply.text, answer.substr(0, answer.find("<status>")) + "<status>\xD6\xD0</status>");

    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& sent = requests.front();
    // The Host header carries the port because the address names one explicitly.
    EXPECT_THAT(sent, testing::StartsWith("POST /statuses/upload.xml?source=1 HTTP/1.1\r\nUser-Agent: Quillet SDK\r\nHost: 127.0.0.1:"
        + std::to_string(server().port()) + "\r\n"));
    size_t bodyStart = sent.find("\r\n\r\n") + 4;
    // The announced length must equal the body bytes the peer actually read after the blank line.
    EXPECT_THAT(sent, testing::HasSubstr("\r\nContent-Length: " + std::to_string(sent.size() - bodyStart) + "\r\n"));
    EXPECT_THAT(sent.substr(bodyStart), testing::EndsWith("\r\n\r\n\xE4\xB8\xAD\r\n--------------------4ea38943271ab--"));
}

TEST_F(UploadMultipart, ChunkedAnswersArriveDecoded)
{
    serve(LoopbackServer::answering("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n<ok>\r\n5\r\n</ok>\r\n0\r\n\r\n"));
    // The text keeps the head, but the chunk sizes and the final zero chunk are gone.
    EXPECT_EQ(upload(server().url("/up")).text, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n<ok></ok>");
}

TEST_F(UploadMultipart, FailuresGiveAnEmptyOrPartialReplyWithinTheBound)
{
    // A peer that sends nothing gives an empty body; a partial answer gives exactly the bytes that
    // arrived. Each case must end within the transfer bound plus one second.
    expectBodiesWithinBound({
        {"closes without answering", [](auto&, auto&, auto&) {}, ""},
        {"never answers", [](auto&, auto&, LoopbackServer& server) { server.holdUntilStopped(); }, ""},
        {"answers without a length and stays", [](platform::net::TcpSocket& peer, auto&, LoopbackServer& server) {
             peer.sendText("HTTP/1.1 200 OK\r\n\r\n<partial");
             server.holdUntilStopped();
         },
            "HTTP/1.1 200 OK\r\n\r\n<partial"},
        {"cut off midway", LoopbackServer::answering("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n<cut"),
            "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n<cut"},
    }, [&](LoopbackServer& server) { return upload(server.url("/up")); });
}

TEST_F(UploadMultipart, UnreachableAddressesGiveAnEmptyReply)
{
    // A name that cannot resolve, a port nobody listens on, an unparsable address and an empty one
    // all give an empty reply.
    for (const std::string& url : {std::string("http://no-such-host.invalid/up"), closedPortUrl("/up"), std::string("not a url"), std::string("")})
        EXPECT_TRUE(upload(url).empty()) << url;
}

TEST_F(UploadMultipart, APeerThatDripsItsAnswerForeverIsCutAtTheDeadline)
{
    serve([](platform::net::TcpSocket& peer, auto&, LoopbackServer&) {
        peer.sendText("HTTP/1.1 200 OK\r\n\r\n");
        // The peer keeps sending for 3 × 1500 = 4500 ms unless a send fails. The client must stop
        // at its own deadline and keep what it has received.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kTransferTimeoutMs);
        while (std::chrono::steady_clock::now() < giveUp && peer.sendText("x"))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    HttpReply reply;
    auto took = millisecondsOf([&] { reply = upload(server().url("/up")); });
    EXPECT_THAT(reply.text, testing::StartsWith("HTTP/1.1 200 OK\r\n\r\nx"));
    EXPECT_LT(took, kTransferTimeoutMs + 1000);
}
