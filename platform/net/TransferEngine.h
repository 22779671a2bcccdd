#pragma once
// What the HTTP fronts (HttpExchange, streamGet) hand to the engine a program is linked with:
// `platform_net_curl` runs transfers in the process itself, `platform_net_helper` in a short-lived
// helper process, so a program that idles between rare transfers carries no HTTP or TLS stack.
// Internal to platform/net. Requests arrive checked: methods and header names are tokens, and no
// value or line holds a line break or control byte.
#include "platform/net/HttpExchange.h"
#include "platform/net/HttpStream.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::net {

struct ExchangeRequest {
    std::string method; // empty: GET
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    TransferLimits limits;
    std::string trustedFile;
    std::string proxy;
    std::string bypass;
    std::string user;
    std::string password;
    bool proxyCredentials = false;
};

struct ExchangeAnswer {
    long status = 0;
    std::string statusText;
    std::string headerBlock;
    std::vector<std::uint8_t> body;
};

// True when transfers can be run at all: the engine starts, or its helper program is in place.
bool engineAvailable();

// Runs one exchange; `answer` holds what came, in part when the transfer failed on the way.
TransferError runExchange(const ExchangeRequest& request, ExchangeAnswer& answer);

// Runs one streaming GET, feeding `receiver`, with the meaning streamGet gives its result.
TransferError runStream(const StreamRequest& request, StreamReceiver& receiver);

} // namespace platform::net
