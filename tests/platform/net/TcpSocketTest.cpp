/*
 * Exercises the TCP socket, the listener and IPv4 name lookup with real sockets over loopback. The
 * Pair helper listens, connects a client and accepts the server side, in that order, so each test
 * starts from a connected pair. The tests cover bytes and text sent both ways, a send larger than
 * the socket buffers, timeouts, end of stream, calls on a closed socket, refused connects and name
 * resolution.
 */
#include "platform/net/NameResolver.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform::net;

namespace {

// A connected pair over loopback: `client` made by connect, `server` by accept.
struct Pair {
    TcpListener listener;
    TcpSocket client;
    std::optional<TcpSocket> server;

    // Connect succeeds before accept because the listener is already listening; accept then takes
    // the waiting connection.
    Pair()
    {
        EXPECT_TRUE(listener.listen("127.0.0.1"));
        EXPECT_TRUE(client.connect("127.0.0.1", listener.port(), 1000));
        server = listener.accept(1000);
        EXPECT_TRUE(server.has_value());
    }
};

// Copies each character into a byte vector, keeping any zero bytes the view holds.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace

TEST(TcpSocket, CarriesBytesAndTextBothWays)
{
    Pair pair;
    EXPECT_NE(pair.client.localPort(), 0);
    // Nothing has been sent yet, so the client polls as not readable.
    EXPECT_EQ(pair.client.poll(), TcpSocket::kNotReadable);
    EXPECT_TRUE(pair.server->sendBytes(bytesOf(std::string("bin\0ary", 7))));
    auto bytes = pair.client.receiveBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, bytesOf(std::string("bin\0ary", 7)));

    EXPECT_TRUE(pair.client.sendText(std::string("text\0after nul", 14)));
    EXPECT_EQ(pair.server->receiveText(), "text");  // read up to the first NUL

    // A send larger than the socket buffers goes out whole while the peer reads.
    std::vector<std::uint8_t> large(4 << 20, 'x');
    // At 4 << 20 bytes, sendBytes can only finish while this thread drains in 64 KiB reads; a
    // failure or end of stream stops the loop early and leaves the total short.
    std::thread reader([&] {
        size_t total = 0;
        while (total < large.size()) {
            auto part = pair.server->receiveBytes(64 * 1024);
            if (!part || part->empty())
                break;
            total += part->size();
        }
        EXPECT_EQ(total, large.size());
    });
    EXPECT_TRUE(pair.client.sendBytes(large));
    reader.join();
}

TEST(TcpSocket, EndOfStreamTimeoutsAndClosedSockets)
{
    Pair pair;
    pair.client.setTimeout(50);
    auto start = std::chrono::steady_clock::now();
    // With the 50 ms timeout the read fails instead of blocking, and the 2 s bound shows the
    // timeout was kept.
    EXPECT_FALSE(pair.client.receiveBytes());  // nothing sent: times out
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    EXPECT_TRUE(pair.server->close());
    // A peer's close makes the socket readable, and the read returns an empty vector rather than
    // failing.
    EXPECT_EQ(pair.client.poll(), TcpSocket::kReadable);
    auto end = pair.client.receiveBytes();
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->empty());                 // the peer closed
    EXPECT_FALSE(pair.client.receiveText());   // no text: reported as a failure

    EXPECT_TRUE(pair.client.close());
    // A second close reports false, and afterwards poll, send and localPort all give their closed
    // results.
    EXPECT_FALSE(pair.client.close());
    EXPECT_EQ(pair.client.poll(), TcpSocket::kPollError);
    EXPECT_FALSE(pair.client.sendText("x"));
    EXPECT_EQ(pair.client.localPort(), 0);
}

TEST(TcpSocket, ConnectRefusesBadAddressesAndClosedPorts)
{
    // The port comes from a listener destroyed at the end of the block, so nothing listens on it
    // when connect tries it.
    int closedPort;
    {
        TcpListener listener;
        ASSERT_TRUE(listener.listen("127.0.0.1"));
        closedPort = listener.port();
    }
    TcpSocket socket;
    EXPECT_FALSE(socket.connect("127.0.0.1", closedPort, 1000));
    EXPECT_FALSE(socket.connect("not.an.address", 80, 1000));
    // Port 0 and port 70000, which is above 65535, are both refused before any connection is made.
    EXPECT_FALSE(socket.connect("127.0.0.1", 0, 1000));
    EXPECT_FALSE(socket.connect("127.0.0.1", 70000, 1000));
    EXPECT_FALSE(socket.isOpen());
}

TEST(NameResolver, ResolvesToDottedIpv4)
{
    EXPECT_EQ(resolveIpv4("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(resolveIpv4("localhost"), "127.0.0.1");
    EXPECT_FALSE(resolveIpv4("no-such-host.invalid"));
    EXPECT_FALSE(resolveIpv4(""));
    // A name with an embedded NUL is refused rather than looked up as the part before the NUL.
    EXPECT_FALSE(resolveIpv4(std::string("local\0host", 10)));
}
