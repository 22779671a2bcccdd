// The HTTP exchange's front: checks what the caller asks for, then hands it to the linked engine.
#include "platform/net/HttpExchange.h"

#include "platform/net/RequestChecks.h"
#include "platform/net/TransferEngine.h"

namespace platform::net {

// Holds the request built up by open, setHeader and the setters, and the answer of the last
// perform. The badRequest flag is never reset: once any open or setHeader call is rejected, every
// later perform on this object returns BadRequest.
struct ExchangeState {
    ExchangeRequest request;
    ExchangeAnswer answer;
    bool badRequest = false;
};

// The switch has a case for each enumerator. The return after it serves a value cast from outside
// the enum's range.
std::string_view toString(TransferError error)
{
    switch (error) {
    case TransferError::None: return "no error";
    case TransferError::NoEngine: return "the HTTP engine could not be started";
    case TransferError::BadRequest: return "the method or a header holds a forbidden character";
    case TransferError::BadAddress: return "the address is malformed or not http";
    case TransferError::Resolve: return "the host name did not resolve";
    case TransferError::Connect: return "the connection was refused";
    case TransferError::Timeout: return "the time bound ran out";
    case TransferError::TooLarge: return "the answer is larger than the cap";
    case TransferError::Transfer: return "the transfer broke off";
    case TransferError::Stopped: return "the receiver stopped the transfer";
    }
    return "unknown error";
}

// The state lives on the heap, so ExchangeState can stay defined only in this file while the
// header just declares it.
HttpExchange::HttpExchange() : m_state(std::make_unique<ExchangeState>()) { }

// Defaulted here and not in the header, because the unique_ptr needs ExchangeState complete where
// it is destroyed.
HttpExchange::~HttpExchange() = default;

// This reports only whether the engine can be used. A rejected method or header does not make it
// false.
bool HttpExchange::valid() const { return engineAvailable(); }

void HttpExchange::open(std::string method, std::string url)
{
    // An empty method passes unchecked. Any other method that is not a token flags the request,
    // but it is still stored.
    if (!method.empty() && !isToken(method))
        m_state->badRequest = true;
    m_state->request.method = std::move(method);
    m_state->request.url = std::move(url);
}

void HttpExchange::setHeader(std::string_view name, std::string_view value)
{
    // A rejected header is not stored and flags the whole request: for example, a value "a\r\nB:
    // c" fails isSafeHeaderText, so perform returns BadRequest. A repeated name is kept as a
    // separate entry.
    if (!isToken(name) || !isSafeHeaderText(value)) {
        m_state->badRequest = true;
        return;
    }
    m_state->request.headers.emplace_back(name, value);
}

void HttpExchange::setLimits(const TransferLimits& limits) { m_state->request.limits = limits; }

void HttpExchange::setTrustedCertificates(std::string file) { m_state->request.trustedFile = std::move(file); }

void HttpExchange::setProxy(std::string server, std::string bypass)
{
    m_state->request.proxy = std::move(server);
    m_state->request.bypass = std::move(bypass);
}

void HttpExchange::setCredentials(std::string user, std::string password, bool forProxy)
{
    m_state->request.user = std::move(user);
    m_state->request.password = std::move(password);
    m_state->request.proxyCredentials = forProxy;
}

TransferError HttpExchange::perform()
{
    // The answer is cleared first, so after an early failure status() reads 0 and the other
    // accessors read empty, not the previous call's values.
    m_state->answer = {};
    // The engine is checked before the flag, so NoEngine wins when both apply.
    if (!engineAvailable())
        return TransferError::NoEngine;
    if (m_state->badRequest)
        return TransferError::BadRequest;
    return runExchange(m_state->request, m_state->answer);
}

// These read the answer of the last perform, and stay as they are until the next one.
long HttpExchange::status() const { return m_state->answer.status; }
const std::string& HttpExchange::statusText() const { return m_state->answer.statusText; }
const std::string& HttpExchange::headerBlock() const { return m_state->answer.headerBlock; }
const std::vector<std::uint8_t>& HttpExchange::body() const { return m_state->answer.body; }

} // namespace platform::net
