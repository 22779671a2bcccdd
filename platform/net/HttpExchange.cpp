// The HTTP engine over libcurl: one easy handle per exchange.
#include "platform/net/HttpExchange.h"

#include "platform/net/CurlSetup.h"

#include <algorithm>

namespace platform::net {

struct ExchangeState {
    CURL* handle = nullptr;
    curl_slist* headers = nullptr;
    std::string method;
    std::string url;
    std::string proxy;
    std::string bypass;
    std::string user;
    std::string password;
    bool proxyCredentials = false;
    bool badRequest = false;
    TransferLimits limits;
    long status = 0;
    std::string statusText;
    std::string headerBlock;
    std::vector<std::uint8_t> body;
    bool overCap = false;
};

namespace {

// A method or header that holds a line break or control byte would let one value rewrite the request.
bool isSafeHeaderText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

bool isToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F && std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
    });
}

size_t onBody(char* data, size_t size, size_t count, void* context)
{
    auto* state = static_cast<ExchangeState*>(context);
    size_t length = size * count;
    size_t room = state->limits.maxBodyBytes - std::min(state->limits.maxBodyBytes, state->body.size());
    size_t taken = std::min(length, room);
    state->body.insert(state->body.end(), data, data + taken);
    if (taken < length) {
        state->overCap = true;
        return 0; // stops the transfer
    }
    return length;
}

size_t onHeader(char* data, size_t size, size_t count, void* context)
{
    auto* state = static_cast<ExchangeState*>(context);
    const size_t total = size * count;
    std::string_view line(data, total);
    if (line.starts_with("HTTP/")) {
        // A new status line: an interim or redirect answer came before; keep only the last one.
        state->headerBlock.clear();
        auto firstSpace = line.find(' ');
        auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        std::string_view reason = secondSpace == std::string_view::npos ? std::string_view() : line.substr(secondSpace + 1);
        while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n'))
            reason.remove_suffix(1);
        state->statusText = reason;
    } else {
        // Lines end in CR LF whatever the peer used, so callers can split at "\r\n".
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        if (!line.empty()) {
            state->headerBlock.append(line);
            state->headerBlock.append("\r\n");
        }
    }
    return total;
}

} // namespace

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

HttpExchange::HttpExchange() : m_state(std::make_unique<ExchangeState>())
{
    prepareEngine();
    m_state->handle = curl_easy_init();
}

HttpExchange::~HttpExchange()
{
    curl_slist_free_all(m_state->headers);
    if (m_state->handle)
        curl_easy_cleanup(m_state->handle);
}

bool HttpExchange::valid() const { return m_state->handle != nullptr; }

void HttpExchange::open(std::string method, std::string url)
{
    if (!method.empty() && !isToken(method))
        m_state->badRequest = true;
    m_state->method = std::move(method);
    m_state->url = std::move(url);
}

void HttpExchange::setHeader(std::string_view name, std::string_view value)
{
    if (!isToken(name) || !isSafeHeaderText(value)) {
        m_state->badRequest = true;
        return;
    }
    // "Name;" is how the engine is told to send a header with an empty value; "Name:" would drop it.
    std::string line = value.empty() ? std::string(name) + ";" : std::string(name) + ": " + std::string(value);
    if (curl_slist* grown = curl_slist_append(m_state->headers, line.c_str()))
        m_state->headers = grown;
    else
        m_state->badRequest = true;
}

void HttpExchange::setLimits(const TransferLimits& limits) { m_state->limits = limits; }

void HttpExchange::setProxy(std::string server, std::string bypass)
{
    m_state->proxy = std::move(server);
    m_state->bypass = std::move(bypass);
}

void HttpExchange::setCredentials(std::string user, std::string password, bool forProxy)
{
    m_state->user = std::move(user);
    m_state->password = std::move(password);
    m_state->proxyCredentials = forProxy;
}

TransferError HttpExchange::perform()
{
    ExchangeState& s = *m_state;
    s.status = 0;
    s.statusText.clear();
    s.headerBlock.clear();
    s.body.clear();
    s.overCap = false;
    if (!s.handle)
        return TransferError::NoEngine;
    if (s.badRequest)
        return TransferError::BadRequest;
    CURL* h = s.handle;
    applyCommonOptions(h, s.url, s.limits.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, s.limits.transferTimeoutMs);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.limits.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, s.headers);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &s);
    if (s.method.empty() || s.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (s.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, s.method.c_str());
    }
    if (!s.proxy.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, s.proxy.c_str());
        curl_easy_setopt(h, CURLOPT_NOPROXY, s.bypass.c_str());
    }
    if (!s.user.empty() || !s.password.empty()) {
        curl_easy_setopt(h, s.proxyCredentials ? CURLOPT_PROXYUSERNAME : CURLOPT_USERNAME, s.user.c_str());
        curl_easy_setopt(h, s.proxyCredentials ? CURLOPT_PROXYPASSWORD : CURLOPT_PASSWORD, s.password.c_str());
    }
    CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    s.status = status;
    if (code == CURLE_FILESIZE_EXCEEDED) {
        s.overCap = true;
        return TransferError::TooLarge;
    }
    return fromCurl(code, s.overCap, TransferError::TooLarge);
}

long HttpExchange::status() const { return m_state->status; }
const std::string& HttpExchange::statusText() const { return m_state->statusText; }
const std::string& HttpExchange::headerBlock() const { return m_state->headerBlock; }
const std::vector<std::uint8_t>& HttpExchange::body() const { return m_state->body; }

} // namespace platform::net
