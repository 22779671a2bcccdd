#include "box/shell/DownloadBytes.h"

#include "platform/net/HttpExchange.h"

namespace box {

base::ByteSet DownloadBytes(const std::string& address)
{
    platform::net::HttpExchange exchange;
    if (!exchange.valid())
        return {};
    exchange.open("GET", address);
    // Ask every cache on the way to go to the server, as the engine itself keeps none.
    exchange.setHeader("Cache-Control", "no-cache");
    exchange.setHeader("Pragma", "no-cache");
    if (exchange.perform() != platform::net::TransferError::None)
        return {};
    return exchange.body();
}

} // namespace box
