// The streaming GET against a one-shot loopback server that answers with scripted bytes: what the
// receiver learns of the head, decoded bodies, the header lines as sent, and the time bounds.
#include "platform/net/HttpStream.h"
#include "platform/net/TcpListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform::net;

namespace {

// Accepts one connection, keeps the request head and answers with `parts`, pausing `pauseMs`
// between them.
class ScriptedServer {
public:
    // The listener is bound before the thread starts, so url() is usable as soon as construction
    // returns and the client may connect at once.
    ScriptedServer(std::vector<std::string> parts, int pauseMs = 0)
    {
        EXPECT_TRUE(m_listener.listen("127.0.0.1"));
        m_thread = std::thread([this, parts = std::move(parts), pauseMs] {
            // If no client connects within 5000 ms, the thread returns with an empty request, and
            // the join in the destructor still completes.
            auto peer = m_listener.accept(5000);
            if (!peer)
                return;
            peer->setTimeout(2000);
            // Reads until the blank line that ends the request head; a failed read, or a peer that
            // closes first, ends the thread without an answer.
            while (m_request.find("\r\n\r\n") == std::string::npos) {
                auto bytes = peer->receiveBytes();
                if (!bytes || bytes->empty())
                    return;
                m_request.append(bytes->begin(), bytes->end());
            }
            for (const auto& part : parts) {
                if (!peer->sendText(part))
                    return;
                // The pause also follows the last part, so a trickle takes parts × pauseMs in all.
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
        });
    }
    // The join makes leaving scope wait until the whole script has been sent, pauses included.
    ~ScriptedServer() { m_thread.join(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_listener.port()) + "/file"; }
    // The request head; read it after the transfer.
    const std::string& request() const { return m_request; }

private:
    TcpListener m_listener;
    std::string m_request;
    std::thread m_thread;
};

class Collector final : public StreamReceiver {
public:
    // Stores the head and returns acceptHead, so a test can refuse the transfer as soon as the
    // head arrives.
    bool begin(const StreamHead& received) override
    {
        head = received;
        return acceptHead;
    }
    // Appends every block in arrival order and always asks for more.
    bool block(std::span<const std::uint8_t> bytes) override
    {
        body.append(bytes.begin(), bytes.end());
        return true;
    }

    StreamHead head;
    std::string body;
    bool acceptHead { true };
};

// Its 31 bytes match the Content-Length of the compressed case, and the explicit length keeps the
// zero bytes inside it.
const std::string kGzipHelloWorld("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\xc9\xc9\x57\x28\xcf\x2f\xca\x49\x01\x00\x85\x11\x4a\x0d\x0b\x00\x00\x00", 31);

} // namespace

TEST(HttpStream, HandsOverTheHeadAndTheDecodedBody)
{
    // Header names vary in case ("content-range", "GZIP"), the 5-1 range expects no contentRange
    // at all, and the body is still delivered in that case.
    struct Case {
        const char* what;
        std::string answer;
        long status;
        std::optional<ContentRange> range;
        std::string encoding;
        std::string body;
    } cases[] = {
        {"partial with total", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 6-10/11\r\nContent-Length: 5\r\n\r\nworld", 206,
            ContentRange {6, 10, 11}, "", "world"},
        {"partial, total unknown", "HTTP/1.1 206 Partial\r\ncontent-range: bytes 0-4/*\r\nContent-Length: 5\r\n\r\nhello", 206,
            ContentRange {0, 4, std::nullopt}, "", "hello"},
        {"range that ends before it starts", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 5-1/11\r\nContent-Length: 5\r\n\r\nhello",
            206, std::nullopt, "", "hello"},
        {"compressed", "HTTP/1.1 200 OK\r\nContent-Encoding: GZIP\r\nContent-Length: 31\r\n\r\n" + kGzipHelloWorld, 200,
            std::nullopt, "gzip", "hello world"},
    };
    // Each case gets a fresh server, because each server answers a single connection.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer server({c.answer});
        Collector collector;
        // A block size of 4, smaller than every body, means the expected body is compared after
        // the collector has joined its appends.
        EXPECT_EQ(streamGet({server.url(), {}, 4, {}}, collector), TransferError::None);
        EXPECT_EQ(collector.head.status, c.status);
        ASSERT_EQ(collector.head.contentRange.has_value(), c.range.has_value());
        if (c.range) {
            EXPECT_EQ(collector.head.contentRange->first, c.range->first);
            EXPECT_EQ(collector.head.contentRange->last, c.range->last);
            EXPECT_EQ(collector.head.contentRange->total, c.range->total);
        }
        EXPECT_EQ(collector.head.contentEncoding, c.encoding);
        EXPECT_EQ(collector.body, c.body);
    }
}

TEST(HttpStream, SendsTheCallersHeaderLinesExactlyOnce)
{
    ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    Collector collector;
    StreamRequest request { server.url(), {"Accept-Encoding: gzip, deflate", "Range:bytes=5-"}, 1024, {} };
    EXPECT_EQ(streamGet(request, collector), TransferError::None);
    const std::string& head = server.request();
    // The leading \r\n shows the Range line starts a line of its own and is sent as given, with no
    // space after the colon.
    EXPECT_NE(head.find("\r\nRange:bytes=5-\r\n"), std::string::npos) << head;
    auto encoding = head.find("Accept-Encoding: gzip, deflate\r\n");
    EXPECT_NE(encoding, std::string::npos) << head;
    // Searching again past the first match shows that the caller's Accept-Encoding is the only one
    // sent, not one added beside another.
    EXPECT_EQ(head.find("Accept-Encoding", encoding + 1), std::string::npos) << head;
}

TEST(HttpStream, RefusalsAndBoundsEndTheTransfer)
{
    Collector refusing;
    refusing.acceptHead = false;
    {
        ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"});
        // A receiver that refuses the head ends the transfer as Stopped; the inner scope joins
        // that server before the next check.
        EXPECT_EQ(streamGet({server.url(), {}, 1024, {}}, refusing), TransferError::Stopped);
    }
    Collector collector;
    // A header line that carries CRLF gives BadRequest, not a connection failure on port 1.
    EXPECT_EQ(streamGet({"http://127.0.0.1:1/", {"X-Injected: a\r\nHost: elsewhere"}, 1024, {}}, collector), TransferError::BadRequest);

    // A server that keeps sending a byte now and then never stalls, but the deadline ends it.
    std::vector<std::string> trickle { "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" };
    // The script is the head, then 11 single bytes 200 ms apart, about 2.2 s in all and far short
    // of the 100 bytes promised, so only a limit can end it.
    trickle.resize(12, "x");
    ScriptedServer server(trickle, 200);
    auto started = std::chrono::steady_clock::now();
    // No 200 ms gap reaches the first two limits; the third, 700 ms, is the deadline that must end
    // the transfer as Timeout.
    EXPECT_EQ(streamGet({server.url(), {}, 1024, {1000, 10000, 700}}, collector), TransferError::Timeout);
    // Under 2000 ms, well before the trickle would finish, so the deadline ended the transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));
}
