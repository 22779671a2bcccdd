#include "http/UrlCodec.h"

#include "base/GbkLiteral.h"

#include <gtest/gtest.h>

using http::urlDecode;
using http::urlEncode;

namespace {

struct CodecCase {
    std::string input;
    std::string expected;
};

} // namespace

TEST(UrlCodec, EncodesEverythingOutsideTheUnreservedSetAsUtf8)
{
    const CodecCase cases[] = {
        {"", ""},
        {"a b+c", "a%20b%2Bc"},
        {"it's (ok)*!~", "it%27s%20%28ok%29%2A%21~"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"\xD6\xD0", "%E4%B8%AD"},                    // one Chinese character in GBK
        {"a=1&b=/?#%", "a%3D1%26b%3D%2F%3F%23%25"},
        {"\r\n\t", "%0D%0A%09"},
        {"\xFF", "%EF%BF%BD"},                        // not GBK: the replacement character
    };
    for (const auto& c : cases)
        EXPECT_EQ(urlEncode(c.input), c.expected) << c.input;
}

TEST(UrlCodec, DecodesPlusEscapesAndLiteralText)
{
    const CodecCase cases[] = {
        {"", ""},
        {"a+b%2Bc", "a b+c"},
        {"%E4%B8%AD", "\xD6\xD0"},
        {"%e4%b8%ad", "\xD6\xD0"},                    // lower-case hex digits
        {"\xD6\xD0%20x", "\xD6\xD0 x"},               // literal GBK passes through
        {"%25E4%25B8%25AD", "%E4%B8%AD"},             // one layer per call
        {"A%EA%B0%80B%F0%9F%98%80C", "A?B??C"},       // characters GBK lacks: one "?" per UTF-16 unit
        {"%00", std::string(1, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(urlDecode(c.input), c.expected) << c.input;
}

TEST(UrlCodec, DecodingFailsWholeOnInvalidEscapesOrUtf8)
{
    const char* cases[] = {
        "100%",            // "%" at the end
        "%4",              // one digit
        "a%zzb",           // not hex
        "%E4%B8",          // character cut short
        "%E4%B8x",         // continuation not escaped
        "%E4%41%AD",       // continuation byte is not one
        "%80",             // stray continuation byte
        "%C0%AF",          // overlong form
        "%ED%A0%80",       // surrogate
        "%F4%90%80%80",    // past U+10FFFF
        "%F8%88%80%80%80", // five-byte form
    };
    for (const char* input : cases)
        EXPECT_EQ(urlDecode(input), "") << input;
}

TEST(UrlCodec, DecodingUndoesEncoding)
{
    for (const std::string& text : {std::string("status: \xD6\xD0\xCE\xC4 (x+y)*!"), "\xC4\xFA\xCE\xB4\xCA\xDA\xC8\xA8"_gbk})
        EXPECT_EQ(urlDecode(urlEncode(text)), text);
}
