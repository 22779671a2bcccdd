#pragma once
// The libcurl settings every transfer of this module shares. Internal to platform/net.
#include "platform/net/HttpExchange.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform::net {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Adds `line` to the header list; false when the engine has no room for it (the list is kept).
bool appendLine(std::unique_ptr<curl_slist, ListDeleter>& list, const std::string& line);

// Initialises libcurl once per process, before the first handle is made.
void prepareEngine();

// Sets what every transfer does alike: the address, http and https only (redirects too), at most
// ten redirects followed, no signals, the connect bound, and a direct connection (the environment's
// proxy variables are not this program's setting). The caller may set a proxy afterwards.
void applyCommonOptions(CURL* handle, const std::string& url, long connectTimeoutMs);

// The module's error for a libcurl result; `stoppedByCaller` tells a write refused by our own
// callback from one the engine could not do.
TransferError fromCurl(CURLcode code, bool stoppedByCaller, TransferError whenStopped);

} // namespace platform::net
