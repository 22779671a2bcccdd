/*
 * Runs HttpClient and HttpRequest against the network fixture's loopback server and checks both
 * what goes out on the wire and what comes back. Each test first tells the fixture with serve how
 * the server should behave, makes a request, and reads the raw request text the server recorded.
 * The cases cover the request line and headers, conversion of the reply text into GBK, bad and
 * oversized answers, unreachable hosts, cookies, refused header values, proxies and header
 * joining.
 */
#include "http/HttpClient.h"
#include "http/HttpRequest.h"
#include "tests/http/NetworkFixture.h"

#include "base/GbkLiteral.h"

#include <gmock/gmock.h>

using http::HttpClient;
using http::HttpReply;
using http::test::LoopbackServer;
using testing::HasSubstr;

namespace {

class HttpClientRequest : public http::test::NetworkFixture {
protected:
    // Uses a new HttpClient for each call, so nothing carries over between requests within a test.
    HttpReply request(const std::string& url, const std::string& method = "GET", const std::string& authorization = "")
    {
        return HttpClient().request(url, method, authorization);
    }

    // The one request the server received.
    std::string received()
    {
        auto requests = server().requests();
        // Any other count becomes a marker such as "(0 requests)", so a test expecting exactly one
        // request fails with the count in its message.
        return requests.size() == 1 ? requests.front() : "(" + std::to_string(requests.size()) + " requests)";
    }
};

using http::test::asText;

} // namespace

TEST_F(HttpClientRequest, SendsTheThreeHeadersAndNoBody)
{
    serve(LoopbackServer::answering(LoopbackServer::okAnswer("<ok/>")));
    HttpReply reply = request(server().url("/statuses/unread.xml?a=1"), "GET", "OAuth oauth_nonce=\"1\"");
    EXPECT_EQ(asText(reply.body), "<ok/>");
    EXPECT_EQ(reply.text, "<ok/>");
    std::string sent = received();
    EXPECT_THAT(sent, testing::StartsWith("GET /statuses/unread.xml?a=1 HTTP/1.1\r\n"));
    EXPECT_THAT(sent, HasSubstr("\r\nAccept-Languge: zh-CN\r\n"));
    EXPECT_THAT(sent, HasSubstr("\r\nAuthorization: OAuth oauth_nonce=\"1\"\r\n"));
    EXPECT_THAT(sent, HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_THAT(sent, testing::EndsWith("\r\n\r\n"));
}

TEST_F(HttpClientRequest, MethodsAndSchemesGoOutAsTheCallerMeansThem)
{
    struct Case {
        std::string method;
        bool withScheme;
        std::string requestLine;
    };
    const Case cases[] = {
        {"POST", true, "POST /x HTTP/1.1\r\n"},
        {"", true, "GET /x HTTP/1.1\r\n"},      // an empty method means GET
        {"GET", false, "GET /x HTTP/1.1\r\n"},  // "http://" put in front
        {"DELETE", true, "DELETE /x HTTP/1.1\r\n"},
    };
    for (const auto& c : cases) {
        serve(LoopbackServer::answering(LoopbackServer::okAnswer("ok")));
        std::string url = server().url("/x");
        HttpReply reply = request(c.withScheme ? url : url.substr(7), c.method);
        EXPECT_EQ(reply.text, "ok") << c.method;
        std::string sent = received();
        EXPECT_THAT(sent, testing::StartsWith(c.requestLine));
        // Only POST and DELETE carry Content-Length: 0; GET and the empty method send no length at
        // all.
        bool bodyMethod = c.method == "POST" || c.method == "DELETE";
        EXPECT_EQ(sent.find("Content-Length: 0\r\n") != std::string::npos, bodyMethod) << sent;
        EXPECT_THAT(sent, testing::EndsWith("\r\n\r\n"));
    }
}

TEST_F(HttpClientRequest, UpperCaseSchemeIsKeptAndEmptyAuthorizationStillSent)
{
    serve(LoopbackServer::answering(LoopbackServer::okAnswer("ok")));
    // The upper-case scheme is placed in front of the server URL after its seven-character
    // lowercase scheme is cut off.
    HttpReply reply = request("HTTP://" + server().url("/y").substr(7));
    EXPECT_EQ(reply.text, "ok");
    // An empty value: the name and the colon, nothing after them but optional space.
    EXPECT_THAT(received(), testing::ContainsRegex("\r\nAuthorization: ?\r\n"));
}

TEST_F(HttpClientRequest, TextIsTheBodyInGbkFromTheDeclaredCharset)
{
    struct Case {
        std::string contentType;
        std::string body;
    };
    const std::string zhongGbk = "\xD6\xD0";
    // Each body encodes the test character in the charset its case declares, and every case must
    // come back as the same GBK bytes.
    const Case cases[] = {
        {"", "\xE4\xB8\xAD"},                                             // none declared: UTF-8
        {"Content-Type: text/xml; charset=UTF-8\r\n", "\xE4\xB8\xAD"},
        {"Content-Type: text/html; charset=\"gbk\"\r\n", "\xD6\xD0"},
        {"content-type: text/plain;Charset=GB2312\r\n", "\xD6\xD0"},
        {"Content-Type: text/xml; charset=no-such-set\r\n", "\xE4\xB8\xAD"}, // unknown: read as UTF-8
    };
    for (const auto& c : cases) {
        serve(LoopbackServer::answering(LoopbackServer::okAnswer(c.body, c.contentType)));
        HttpReply reply = request(server().url("/t"));
        EXPECT_EQ(asText(reply.body), c.body) << c.contentType;
        EXPECT_EQ(reply.text, zhongGbk) << c.contentType;
    }
}

TEST_F(HttpClientRequest, TextLosesOnlyTheCharactersThatDoNotConvert)
{
    struct Case {
        std::string contentType;
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        // Not in GBK: one "?" per UTF-16 unit, so the emoji's surrogate pair gives two.
        {"Content-Type: text/xml; charset=utf-8\r\n", "A\xEA\xB0\x80" "B\xF0\x9F\x98\x80" "C", "A?B??C"},
        // A GBK-only character in an answer that says GB2312 is kept, and so is the rest.
        {"Content-Type: text/xml; charset=gb2312\r\n", "a\x81\x40" "b\xD6\xD0", "a\x81\x40" "b\xD6\xD0"},
        // A byte that starts no character costs that byte only.
        {"Content-Type: text/xml; charset=GBK\r\n", "a\xFF" "b\xD6\xD0", "a?b\xD6\xD0"},
        {"Content-Type: text/xml; charset=gb18030\r\n", "x\x95\x32\x82\x36" "y", "x??y"},
        {"Content-Type: text/xml; charset=ISO-8859-1\r\n", "caf\xE9", "caf\xA8\xA6"},
        // Charsets no service of ours sends are read as UTF-8, not handed to the converter.
        {"Content-Type: text/xml; charset=UTF-7\r\n", "+AGEA-", "+AGEA-"},
    };
    for (const auto& c : cases) {
        serve(LoopbackServer::answering(LoopbackServer::okAnswer(c.body, c.contentType)));
        EXPECT_EQ(request(server().url("/t")).text, c.text) << c.contentType;
    }
}

TEST_F(HttpClientRequest, ErrorPagesComeBackLikeAnyAnswer)
{
    // A 401 answer is not treated as a failure, and its body becomes the reply text.
    serve(LoopbackServer::answering("HTTP/1.1 401 Unauthorized\r\nContent-Length: 7\r\n\r\n<error>"));
    EXPECT_EQ(request(server().url("/e")).text, "<error>");
}

TEST_F(HttpClientRequest, BadAnswersGiveAnEmptyOrPartialReplyQuickly)
{
    const std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF", 17);
    // Each entry names a server behaviour, what the server does with the connection, and the body
    // the reply must hold, and expectBodiesWithinBound runs the same request against each one. A
    // counted answer on a connection that stays open still yields "done", and a server that never
    // answers yields an empty body.
    expectBodiesWithinBound({
        {"closed without a byte", [](auto&, auto&, auto&) {}, ""},
        {"binary body", LoopbackServer::answering(LoopbackServer::okAnswer(binary)), binary},
        {"cut off midway", LoopbackServer::answering("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial"), "partial"},
        {"not HTTP at all", LoopbackServer::answering(std::string("\0\x01garbage\xFF\n\n", 12)), ""},
        {"never answers",
            [](auto&, auto&, LoopbackServer& server) { server.holdUntilStopped(); }, ""},
        {"keeps the connection open after a counted answer",
            [](platform::net::TcpSocket& peer, auto&, LoopbackServer& server) {
                std::string answer = LoopbackServer::okAnswer("done");
                peer.sendText(answer);
                server.holdUntilStopped();
            },
            "done"},
        {"chunked", LoopbackServer::answering("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n"), "abcde"},
    }, [&](LoopbackServer& server) { return request(server.url("/bad")); });
}

TEST_F(HttpClientRequest, AnswersPastTheCapStopAtIt)
{
    // 16 << 20 is 16 MiB, or 16,777,216 bytes. The 20,000,000 bytes announced below are above
    // that, so the body stays empty.
    constexpr size_t kCap = 16u << 20;
    // Announced too large: refused before any body byte.
    serve(LoopbackServer::answering("HTTP/1.1 200 OK\r\nContent-Length: 20000000\r\n\r\nxyz"));
    EXPECT_TRUE(request(server().url("/huge")).body.empty());
    // Sent without a length: kept up to the cap.
    serve([](platform::net::TcpSocket& peer, auto&, auto&) {
        peer.sendText("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        std::vector<std::uint8_t> block(1 << 20, 'x');
        // Sends up to 17 blocks of 1 MiB, one more than the cap, and stops early once sendBytes
        // fails.
        for (int i = 0; i < 17 && peer.sendBytes(block); ++i) { }
    });
    EXPECT_EQ(request(server().url("/huge")).body.size(), kCap);
}

TEST_F(HttpClientRequest, UnreachableHostsGiveAnEmptyReply)
{
    // An unresolvable host, a closed port, a scheme other than http and an empty URL all give an
    // empty reply.
    for (const std::string& url : {std::string("http://no-such-host.invalid/x"), closedPortUrl("/"), std::string("ftp://127.0.0.1/x"), std::string("")})
        EXPECT_TRUE(request(url).empty()) << url;
}

TEST_F(HttpClientRequest, CookiesAreReadFromTheAnswerHeaders)
{
    serve(LoopbackServer::answering(LoopbackServer::okAnswer("",
        "Set-Cookie: sid=abc; path=/\r\nX-Other: 1\r\nSet-Cookie:uid=42;\r\nSet-Cookie: last=none\r\n")));
    http::HttpRequest request;
    request.open("GET", server().url("/c"));
    request.send();
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.statusText(), "OK");
    EXPECT_EQ(request.getResponseHeader("x-other"), "1");
    // cookieValue takes a value only when a ";" ends it, so last=none gives an empty string, just
    // like a name that is absent. Header names are looked up without regard to case.
    EXPECT_EQ(request.cookieValue("sid"), "abc");
    EXPECT_EQ(request.cookieValue("uid"), "42");
    EXPECT_EQ(request.cookieValue("last"), "");  // no ";" after it
    EXPECT_EQ(request.cookieValue("none"), "");
    // setCookieLines keeps every Set-Cookie line in order, with its spacing as received, and
    // leaves other headers out.
    EXPECT_EQ(request.setCookieLines(), "Set-Cookie: sid=abc; path=/\r\nSet-Cookie:uid=42;\r\nSet-Cookie: last=none\r\n");
}

TEST_F(HttpClientRequest, HeaderValuesThatWouldSplitTheRequestAreRefused)
{
    serve(LoopbackServer::answering(LoopbackServer::okAnswer("ok")));
    // A CR LF in either the authorization value or the method is refused before any connection is
    // made, so the server records no request.
    EXPECT_TRUE(request(server().url("/"), "GET", "x\r\nX-Injected: 1").empty());
    EXPECT_TRUE(request(server().url("/"), "GET /other HTTP/1.0\r\n").empty());
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(HttpClientRequest, ProxyAndCredentialsReachThePeer)
{
    serve(LoopbackServer::answering(LoopbackServer::okAnswer("via proxy")));
    http::HttpRequest request;
    request.open("GET", "http://example.invalid/p");
    // Through a proxy the request line carries the whole URL, and the credentials go out as a
    // Basic Proxy-Authorization header.
    request.setProxy(2, "127.0.0.1:" + std::to_string(server().port()), "");
    request.setCredentials("user", "secret", 1);
    request.send();
    EXPECT_EQ(request.responseText(), "via proxy");
    std::string sent = received();
    EXPECT_THAT(sent, testing::StartsWith("GET http://example.invalid/p HTTP/1.1\r\n"));
    EXPECT_THAT(sent, HasSubstr("Proxy-Authorization: Basic dXNlcjpzZWNyZXQ=\r\n"));
}

TEST(HttpClient, JoinsHeaderLines)
{
    HttpClient client;
    // An empty first part adds no separator, while an empty second part still gets one, which
    // leaves a trailing CR LF.
    EXPECT_EQ(client.joinHeaderLines("", "A: 1"), "A: 1");
    EXPECT_EQ(client.joinHeaderLines("A: 1", "B: 2"), "A: 1\r\nB: 2");
    EXPECT_EQ(client.joinHeaderLines("A: 1", ""), "A: 1\r\n");
}
