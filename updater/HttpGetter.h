#pragma once
// A plain HTTP GET that streams its answer into a BodySink: the one network operation the update
// check and the download need. Tests and other transports can stand in for it.
#include "updater/BodySink.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace updater {

enum class GetResult {
    Complete, // the whole answer was read and the sink took every block
    Failed,   // no answer, or it broke off before its end
    Stopped   // the sink asked to stop
};

class HttpGetter {
public:
    virtual ~HttpGetter() = default;

    // GETs `address` with exactly `headerLines` ("Name: value", no line ends) added to the
    // request, bypassing every cache, delivering the body in blocks of at most `blockSize` bytes.
    virtual GetResult get(const std::string& address, const std::vector<std::string>& headerLines,
        std::size_t blockSize, BodySink& sink)
        = 0;
};

// The libcurl transport, with the connect and stall timeouts of the service settings.
std::unique_ptr<HttpGetter> makeCurlGetter();

} // namespace updater
