// The streaming GET over libcurl.
#include "platform/net/CurlSetup.h"
#include "platform/net/TransferEngine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace platform::net {
namespace {

// What the engine reads from the socket at a time; handed on in blocks of the caller's size.
constexpr long kReceiveBufferSize = 64 * 1024;

// Strips leading spaces and tabs, and trailing spaces, tabs, CR and LF, since each header line the
// engine passes on still ends with its CRLF.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Accepts only decimal digits filling the whole text: empty text, a leading sign, trailing
// characters or a value above 2^64-1 all give nothing.
std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool startsWithName(std::string_view line, std::string_view name)
{
    // Matches when `name` is followed at once by a colon, ignoring case, so "content-length: 42"
    // matches Content-Length but "Content-Length-X: 1" does not.
    return line.size() > name.size() && line[name.size()] == ':'
        && std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// "bytes 100-199/1000" or "bytes 100-199/*".
std::optional<ContentRange> parseContentRange(std::string_view value)
{
    if (!value.starts_with("bytes "))
        return std::nullopt;
    // Example: "bytes 100-199/1000" leaves "100-199/1000", giving first 100, last 199 and total
    // 1000; a total of 199 or less, or a last below first, is refused.
    value.remove_prefix(6);
    auto dash = value.find('-');
    auto slash = value.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash)
        return std::nullopt;
    auto first = number(value.substr(0, dash));
    auto last = number(value.substr(dash + 1, slash - dash - 1));
    if (!first || !last || *last < *first)
        return std::nullopt;
    ContentRange range { *first, *last, std::nullopt };
    std::string_view total = value.substr(slash + 1);
    if (total != "*") {
        range.total = number(total);
        if (!range.total || *range.total <= *last)
            return std::nullopt;
    }
    return range;
}

// State shared by the header and body callbacks of one transfer; it lives on runStream's stack for
// the length of curl_easy_perform.
struct Transfer {
    CURL* handle { nullptr };
    StreamReceiver* receiver { nullptr };
    std::size_t blockSize { 1 };
    StreamHead head;
    // Set once the receiver has been given the head, so begin runs at most once per transfer.
    bool begun { false };
    // Set when the receiver refused the head or a block, so runStream reports Stopped instead of
    // the engine's write error.
    bool stopped { false };

    bool begin()
    {
        begun = true;
        // The status comes from the engine at this point; onHeader does not parse it from the
        // header lines.
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &head.status);
        return receiver->begin(head);
    }
};

size_t onHeader(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/"))
        transfer->head = {}; // an interim or redirect answer came before: only the last one counts
    else if (startsWithName(line, "Content-Length"))
        transfer->head.contentLength = number(trimmed(line.substr(15)));
    else if (startsWithName(line, "Content-Range"))
        transfer->head.contentRange = parseContentRange(trimmed(line.substr(14)));
    else if (startsWithName(line, "Content-Encoding")) {
        std::string encoding(trimmed(line.substr(17)));
        std::transform(encoding.begin(), encoding.end(), encoding.begin(), [](unsigned char c) { return std::tolower(c); });
        // Lowercased so "GZIP" and "gzip" compare equal; "identity" is stored as empty, meaning no
        // encoding.
        transfer->head.contentEncoding = encoding == "identity" ? std::string() : encoding;
    }
    return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    size_t bytes = size * count;
    // The head is handed over just before the first body bytes, by which time the final answer's
    // header lines have all been seen.
    if (!transfer->begun && !transfer->begin()) {
        transfer->stopped = true;
        return 0; // makes the engine abort the transfer
    }
    // Splits what the engine gives into blocks of at most blockSize: 10 bytes with blockSize 4
    // arrive as 4, 4 and 2.
    for (size_t at = 0; at < bytes; at += transfer->blockSize) {
        size_t length = std::min(transfer->blockSize, bytes - at);
        if (!transfer->receiver->block({reinterpret_cast<const std::uint8_t*>(data) + at, length})) {
            transfer->stopped = true;
            return 0;
        }
    }
    return bytes;
}

} // namespace

TransferError runStream(const StreamRequest& request, StreamReceiver& receiver)
{
    prepareEngine();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return TransferError::NoEngine;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const auto& line : request.headerLines) {
        if (!appendLine(headers, line))
            return TransferError::NoEngine;
    }
    Transfer transfer;
    transfer.handle = handle.get();
    transfer.receiver = &receiver;
    transfer.blockSize = std::max<std::size_t>(request.blockSize, 1);
    CURL* h = handle.get();
    applyCommonOptions(h, request.url, request.limits.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // Lets the engine decode what a server or proxy compressed; a caller's own Accept-Encoding
    // line still goes out as given instead of the engine's.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.limits.deadlineMs);
    // Less than a byte a second for the stall bound counts as stalled.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Milliseconds rounded up to whole seconds with at least one: 2500 gives 3, and 0 gives 1.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (request.limits.stallTimeoutMs + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);

    CURLcode code = curl_easy_perform(h);
    // Checked before the result code, since a refusal by the receiver surfaces from the engine as
    // a write error.
    if (transfer.stopped)
        return TransferError::Stopped;
    if (code != CURLE_OK)
        return fromCurl(code, false, TransferError::Stopped);
    // An answer with no body never reached onBody, so the receiver gets its head here.
    if (!transfer.begun && !transfer.begin())
        return TransferError::Stopped;
    return TransferError::None;
}

} // namespace platform::net
