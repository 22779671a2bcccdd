#pragma once
// One HTTP exchange over the system's HTTP engine: one fresh engine handle, no cache, no cookie
// store, bounded in time and size. Knows nothing of the program's text encodings.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

struct ExchangeState;

enum class TransferError {
    None,
    NoEngine,     // the engine handle could not be created
    BadRequest,   // a method or header that would break the request line or header block
    BadAddress,   // an address the engine cannot parse, or a scheme other than http/https
    Resolve,      // the host name did not resolve
    Connect,      // nobody accepted the connection
    Timeout,      // the connect or transfer time bound ran out
    TooLarge,     // the body passed the size cap; the body holds the bytes up to the cap
    Transfer,     // the connection broke or the answer was not HTTP
    Stopped,      // a streaming receiver asked to stop
};

// A short English description of `error`, for logs and test messages.
std::string_view toString(TransferError error);

struct TransferLimits {
    long connectTimeoutMs = 10000;  // name resolution and connection together
    long transferTimeoutMs = 60000; // the whole exchange, connection included
    std::size_t maxBodyBytes = 16u << 20;
};

class HttpExchange {
public:
    HttpExchange();
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // False when the engine handle could not be created; every call then does nothing.
    bool valid() const;

    // The method sent as is (an empty method sends GET) to `url` (http or https only).
    void open(std::string method, std::string url);
    // Adds a request header; an empty value is sent as an empty header, not dropped.
    void setHeader(std::string_view name, std::string_view value);
    void setLimits(const TransferLimits& limits);
    // Sends through the proxy `server` ("host:port"), except for the hosts in the comma-separated `bypass`.
    void setProxy(std::string server, std::string bypass);
    // Sends `user` and `password` to the server (or to the proxy when `forProxy`).
    void setCredentials(std::string user, std::string password, bool forProxy);

    // Sends the request without a body (a zero Content-Length for methods other than GET and HEAD)
    // and blocks until the answer is in or a bound runs out. Redirects are followed.
    TransferError perform();

    // The last answer's status code, 0 when none came.
    long status() const;
    // The reason phrase of the last answer's status line ("OK"), empty when none came.
    const std::string& statusText() const;
    // The last answer's header lines (status line excluded), each ending in "\r\n".
    const std::string& headerBlock() const;
    // The body bytes received, at most the cap.
    const std::vector<std::uint8_t>& body() const;

private:
    std::unique_ptr<ExchangeState> m_state;
};

} // namespace platform::net
