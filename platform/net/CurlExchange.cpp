// The whole-answer exchange over libcurl: one fresh easy handle per exchange.
#include "platform/net/CurlSetup.h"
#include "platform/net/TransferEngine.h"

#include <algorithm>
#include <memory>

namespace platform::net {
namespace {

// Shared by both callbacks: the answer being filled, the body cap from the request limits, and
// whether the cap stopped the transfer.
struct Received {
    ExchangeAnswer& answer;
    std::size_t cap;
    bool overCap = false;
};

size_t onBody(char* data, size_t size, size_t count, void* context)
{
    auto* received = static_cast<Received*>(context);
    auto& body = received->answer.body;
    size_t length = size * count;
    // The min keeps room at 0, with no wrap, once the body already holds cap bytes. With cap 100,
    // body 90 and a 20-byte chunk, 10 bytes are kept and the transfer stops.
    size_t room = received->cap - std::min(received->cap, body.size());
    size_t taken = std::min(length, room);
    body.insert(body.end(), data, data + taken);
    if (taken < length) {
        received->overCap = true;
        return 0; // stops the transfer
    }
    return length;
}

size_t onHeader(char* data, size_t size, size_t count, void* context)
{
    auto& answer = static_cast<Received*>(context)->answer;
    const size_t total = size * count;
    std::string_view line(data, total);
    // For "HTTP/1.1 404 Not Found\r\n" the reason is "Not Found". A status line with no second
    // space leaves it empty.
    if (line.starts_with("HTTP/")) {
        // A new status line: an interim or redirect answer came before; keep only the last one.
        answer.headerBlock.clear();
        auto firstSpace = line.find(' ');
        auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        std::string_view reason = secondSpace == std::string_view::npos ? std::string_view() : line.substr(secondSpace + 1);
        while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n'))
            reason.remove_suffix(1);
        answer.statusText = reason;
    } else {
        // Lines end in CR LF whatever the peer used, so callers can split at "\r\n".
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        // The blank line ending each header block is skipped.
        if (!line.empty()) {
            answer.headerBlock.append(line);
            answer.headerBlock.append("\r\n");
        }
    }
    // Returning less than `total` would make curl abort the transfer.
    return total;
}

} // namespace

bool engineAvailable()
{
    prepareEngine();
    return true;
}

TransferError runExchange(const ExchangeRequest& request, ExchangeAnswer& answer)
{
    prepareEngine();
    // A fresh handle per exchange, released by EasyDeleter on every return path.
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return TransferError::NoEngine;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is how the engine is told to send a header with an empty value; "Name:" would drop it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        if (!appendLine(headers, line))
            return TransferError::NoEngine;
    }
    CURL* h = handle.get();
    // Lives on this stack frame through curl_easy_perform, which is the only time the callbacks
    // run.
    Received received { answer, request.limits.maxBodyBytes };
    applyCommonOptions(h, request.url, request.limits.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.limits.transferTimeoutMs);
    // Lets curl refuse at once when the announced length is over the cap, reported as
    // CURLE_FILESIZE_EXCEEDED below.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (!request.trustedFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, request.trustedFile.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &received);
    if (request.method.empty() || request.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // Any other verb goes out with an empty body under the custom method name.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (!request.proxy.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, request.proxy.c_str());
        // The bypass list is set whenever a proxy is.
        curl_easy_setopt(h, CURLOPT_NOPROXY, request.bypass.c_str());
    }
    if (!request.user.empty() || !request.password.empty()) {
        // `proxyCredentials` picks whether the name and password go to the proxy or to the server.
        curl_easy_setopt(h, request.proxyCredentials ? CURLOPT_PROXYUSERNAME : CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(h, request.proxyCredentials ? CURLOPT_PROXYPASSWORD : CURLOPT_PASSWORD, request.password.c_str());
    }
    CURLcode code = curl_easy_perform(h);
    // Read even after a failure; curl gives 0 when no answer arrived.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    if (code == CURLE_FILESIZE_EXCEEDED)
        return TransferError::TooLarge;
    // curl reports onBody's stop as a write error, so overCap is handed to fromCurl along with
    // TooLarge.
    return fromCurl(code, received.overCap, TransferError::TooLarge);
}

} // namespace platform::net
