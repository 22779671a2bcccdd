/*
 * Looks a host name up through getaddrinfo, limited to IPv4 stream addresses, and turns the first
 * address returned into dotted text.
 */
#include "platform/net/NameResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace platform::net {

std::optional<std::string> resolveIpv4(const std::string& host)
{
    // An embedded NUL would cut c_str() short, so a name like "a\0b" would be looked up as "a".
    // Such a name is refused instead.
    if (host.empty() || host.find('\0') != std::string::npos)
        return std::nullopt;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    bool written = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    // The list is freed before the written check, so both outcomes release it.
    freeaddrinfo(found);
    if (!written)
        return std::nullopt;
    return std::string(text);
}

} // namespace platform::net
