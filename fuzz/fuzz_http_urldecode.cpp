// Decoding any text must not crash, and whatever decodes must survive a round trip through encoding.
#include "http/UrlCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string decoded = http::urlDecode(input);
    // Decoded text without "?" holds only characters GBK has, so encoding it loses nothing.
    if (decoded.find('?') == std::string::npos && http::urlDecode(http::urlEncode(decoded)) != decoded)
        std::abort();
    http::urlEncode(input);
    return 0;
}
