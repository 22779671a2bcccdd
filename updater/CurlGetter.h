#pragma once
// HttpGetter over libcurl: one easy handle per GET, http and https only, redirects followed.
#include "updater/HttpGetter.h"

#include <cstdint>

namespace updater {

class CurlGetter final : public HttpGetter {
public:
    // A transfer that receives nothing for `stallTimeoutMs` is abandoned as failed.
    CurlGetter(std::uint64_t connectTimeoutMs, std::uint64_t stallTimeoutMs);

    GetResult get(const std::string& address, const std::vector<std::string>& headerLines, std::size_t blockSize,
        BodySink& sink) override;

private:
    std::uint64_t m_connectTimeoutMs;
    std::uint64_t m_stallTimeoutMs;
};

} // namespace updater
