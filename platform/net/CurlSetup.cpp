/*
 * Shared libcurl groundwork for this module's transfers: a once-only global initialisation, a
 * header-list append that keeps ownership in a unique_ptr, the options every handle gets, and the
 * mapping from libcurl results to TransferError.
 */
#include "platform/net/CurlSetup.h"

#include <mutex>

namespace platform::net {

void prepareEngine()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool appendLine(std::unique_ptr<curl_slist, ListDeleter>& list, const std::string& line)
{
    curl_slist* extended = curl_slist_append(list.get(), line.c_str());
    // A null result leaves the old list intact and still owned by `list`; otherwise the returned
    // head takes in every old node, so the release below keeps reset from freeing them twice.
    if (!extended)
        return false;
    (void)list.release(); // now part of `extended`
    list.reset(extended);
    return true;
}

void applyCommonOptions(CURL* handle, const std::string& url, long connectTimeoutMs)
{
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
}

TransferError fromCurl(CURLcode code, bool stoppedByCaller, TransferError whenStopped)
{
    switch (code) {
    case CURLE_OK:
        return TransferError::None;
    case CURLE_WRITE_ERROR:
        // Only a write refused by this module's own callback becomes `whenStopped`; any other
        // write failure is a plain transfer error.
        return stoppedByCaller ? whenStopped : TransferError::Transfer;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return TransferError::BadAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return TransferError::Resolve;
    case CURLE_COULDNT_CONNECT:
        return TransferError::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return TransferError::Timeout;
    default:
        return TransferError::Transfer;
    }
}

} // namespace platform::net
