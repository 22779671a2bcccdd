// The network helper: reads one request frame on its standard input (a socket to the program that
// started it), runs it with the in-process engine and writes the answer back as frames. A request
// that does not read as one ends it with nothing done.
#include "platform/net/FrameChannel.h"
#include "platform/net/HelperFrames.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/HttpStream.h"

#include <unistd.h>

namespace {

using namespace platform::net;

// Far above any request a program sends: a method, an address, headers, names and paths.
constexpr std::size_t kMaxRequestBytes = 1u << 20;

bool runExchangeFor(const ExchangeRequest& request, FrameChannel& channel)
{
    HttpExchange exchange;
    exchange.open(request.method, request.url);
    for (const auto& [name, value] : request.headers)
        exchange.setHeader(name, value);
    exchange.setLimits(request.limits);
    exchange.setTrustedCertificates(request.trustedFile);
    exchange.setProxy(request.proxy, request.bypass);
    exchange.setCredentials(request.user, request.password, request.proxyCredentials);
    const TransferError error = exchange.perform();
    const ExchangeAnswer answer { exchange.status(), exchange.statusText(), exchange.headerBlock(), exchange.body() };
    return channel.send(exchangeAnswerFrame(error, answer));
}

// Passes the stream on as it comes; the program going away stops the transfer.
class Forwarder final : public StreamReceiver {
public:
    explicit Forwarder(FrameChannel& channel) : m_channel(channel) { }
    bool begin(const StreamHead& head) override { return m_channel.send(streamHeadFrame(head)); }
    bool block(std::span<const std::uint8_t> bytes) override { return m_channel.send(streamBlockFrame(bytes)); }

private:
    FrameChannel& m_channel;
};

bool runStreamFor(const StreamRequest& request, FrameChannel& channel)
{
    Forwarder forwarder(channel);
    return channel.send(streamEndFrame(streamGet(request, forwarder)));
}

} // namespace

int main()
{
    FrameChannel channel(STDIN_FILENO);
    auto payload = channel.receive(kMaxRequestBytes);
    auto request = payload ? readRequestFrame(*payload) : std::nullopt;
    if (!request)
        return 2;
    if (const auto* exchange = std::get_if<ExchangeRequest>(&*request))
        return runExchangeFor(*exchange, channel) ? 0 : 1;
    return runStreamFor(std::get<StreamRequest>(*request), channel) ? 0 : 1;
}
