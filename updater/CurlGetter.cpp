/*
 * Fetches an address with libcurl's easy interface and hands the body to a BodySink in blocks no
 * longer than the caller's block size. get builds one easy handle and header list per call, points
 * curl's write callback at a Transfer record on its own stack, and runs the transfer to its end.
 * receive calls the sink's begin once, with status and Content-Length, before the first block. The
 * Transfer's stopped flag tells a sink's stop apart from a network failure, since both make
 * curl_easy_perform fail.
 */
#include "updater/CurlGetter.h"

#include "base/ServiceSettings.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <string>

namespace updater {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What curl reads from the socket at a time; handed on in blocks of the caller's size.
constexpr long kReceiveBufferSize = 64 * 1024;

// Shared between get and receive through CURLOPT_WRITEDATA; it lives on get's stack only for the
// curl_easy_perform call.
struct Transfer {
    CURL* handle { nullptr };
    BodySink* sink { nullptr };
    std::size_t blockSize { 0 };
    bool begun { false };
    bool stopped { false };

    // Runs when the first body bytes arrive, when the headers have been read; curl reports a
    // length of -1 when it knows none, which becomes nullopt.
    bool begin()
    {
        begun = true;
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        std::optional<std::uint64_t> contentLength;
        if (length >= 0)
            contentLength = static_cast<std::uint64_t>(length);
        return sink->begin(static_cast<int>(status), contentLength);
    }
};

// Returning anything other than `bytes` makes curl abort with a write error. The loop splits what
// curl read: 65536 bytes with a block size of 10240 go out as six blocks of 10240 and one of 4096.
size_t receive(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    size_t bytes = size * count;
    if (!transfer->begun && !transfer->begin()) {
        transfer->stopped = true;
        return 0; // makes curl abort the transfer
    }
    for (size_t at = 0; at < bytes; at += transfer->blockSize) {
        size_t length = std::min(transfer->blockSize, bytes - at);
        if (!transfer->sink->block({reinterpret_cast<const std::uint8_t*>(data) + at, length})) {
            transfer->stopped = true;
            return 0;
        }
    }
    return bytes;
}

// The setting must be whole decimal digits with nothing after them: "15000" gives 15000, while
// "15s", an empty value or 0 give the fallback.
std::uint64_t settingOr(std::string_view key, std::uint64_t fallback)
{
    std::string value = base::serviceSetting(key);
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(value.c_str(), &end, 10);
    return value.empty() || *end != '\0' || parsed == 0 ? fallback : parsed;
}

} // namespace

std::unique_ptr<HttpGetter> makeCurlGetter()
{
    return std::make_unique<CurlGetter>(settingOr("http_connect_timeout_ms", 10000), settingOr("http_transfer_timeout_ms", 60000));
}

CurlGetter::CurlGetter(std::uint64_t connectTimeoutMs, std::uint64_t stallTimeoutMs)
    : m_connectTimeoutMs(connectTimeoutMs)
    , m_stallTimeoutMs(stallTimeoutMs)
{
    // call_once makes curl_global_init run once per process, however many getters are built.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

GetResult CurlGetter::get(const std::string& address, const std::vector<std::string>& headerLines, std::size_t blockSize,
    BodySink& sink)
{
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return GetResult::Failed;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    for (const auto& line : headerLines) {
        // Once the list is non-empty, curl_slist_append returns the old head, so releasing first
        // keeps reset from freeing the list it just extended. On failure the old list stays owned
        // and is freed on return.
        curl_slist* extended = curl_slist_append(headers.get(), line.c_str());
        if (!extended)
            return GetResult::Failed;
        headers.release();
        headers.reset(extended);
    }
    // A block size of 0 is raised to 1, so the loop in receive always advances.
    Transfer transfer { handle.get(), &sink, std::max<std::size_t>(blockSize, 1) };
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_connectTimeoutMs));
    // A stalled transfer counts as broken off; a slow but moving one may take as long as it needs.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounds the stall limit up to whole seconds (60000 ms gives 60, 1500 ms gives 2); less than 1
    // byte per second for that long aborts the transfer.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>((m_stallTimeoutMs + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);

    CURLcode code = curl_easy_perform(h);
    // Checked before `code`, because a sink's stop also makes curl_easy_perform fail.
    if (transfer.stopped)
        return GetResult::Stopped;
    if (code != CURLE_OK)
        return GetResult::Failed;
    // An empty body never calls receive, so begin runs here and the sink still gets the status
    // once.
    if (!transfer.begun && !transfer.begin())
        return GetResult::Stopped;
    return GetResult::Complete;
}

} // namespace updater
