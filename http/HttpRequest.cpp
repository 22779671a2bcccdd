#include "http/HttpRequest.h"

#include "base/Encoding.h"
#include "http/HeaderText.h"
#include "http/TransferSettings.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace http {
namespace {

using platform::net::TransferError;

constexpr int kNamedProxy = 2;

// The charset parameter of a Content-Type value, without quotes; empty when there is none.
std::string charsetOf(std::string_view contentType)
{
    std::string lower = lowerCase(contentType);
    size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return {};
    std::string_view value = std::string_view(contentType).substr(at + 8);
    value = trimmed(value.substr(0, value.find(';')));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

constexpr const char* kUtf8 = "UTF-8";

// The converter's name for a charset a service plausibly declares; anything else is read as UTF-8, so
// an answer never picks which of the converter's many charsets parses it. GB2312 is read as GBK, its
// superset, as browsers do: servers that say GB2312 often send GBK-only characters.
const char* readableCharset(std::string_view declared)
{
    static constexpr std::pair<std::string_view, const char*> kKnown[] = {
        {"gbk", "GBK"}, {"gb2312", "GBK"}, {"gb18030", "GB18030"}, {"iso-8859-1", "ISO-8859-1"},
        {"latin1", "ISO-8859-1"}, {"us-ascii", "ASCII"}, {"ascii", "ASCII"},
    };
    const std::string lower = lowerCase(declared);
    for (const auto& [name, converterName] : kKnown) {
        if (lower == name)
            return converterName;
    }
    return kUtf8;
}

// The text behind the first `marker` up to the next ";", or empty when either is missing.
base::Text valueBehind(const base::Text& headers, const base::Text& marker)
{
    size_t at = headers.find(marker);
    if (at == base::Text::npos)
        return {};
    size_t start = at + marker.size();
    size_t end = headers.find(';', start);
    return end == base::Text::npos ? base::Text() : headers.substr(start, end - start);
}

// Calls `visit` with each line of a header block (lines end in "\r\n").
template <typename Visit>
void forEachLine(std::string_view headers, Visit visit)
{
    while (!headers.empty()) {
        size_t end = headers.find("\r\n");
        visit(headers.substr(0, end));
        headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 2);
    }
}

} // namespace

HttpRequest::HttpRequest() : m_limits(transferLimitsFromSettings()) { }

bool HttpRequest::isEmpty() const { return !m_exchange.valid(); }

void HttpRequest::open(const base::Text& method, const base::Text& url)
{
    bool hasScheme = lowerCase(url).starts_with("http");
    m_exchange.open(method, hasScheme ? url : "http://" + url);
}

void HttpRequest::setRequestHeader(const base::Text& name, const base::Text& value)
{
    // Header values go out as UTF-8, like every text the program puts on the wire itself.
    m_exchange.setHeader(name, base::gbkToUtf8Lossy(value));
}

void HttpRequest::setProxy(int setting, const base::Text& server, const base::Text& bypass)
{
    if (setting == kNamedProxy)
        m_exchange.setProxy(server, bypass);
    else
        m_exchange.setProxy({}, {});
}

void HttpRequest::setCredentials(const base::Text& user, const base::Text& password, int flags)
{
    m_exchange.setCredentials(base::gbkToUtf8Lossy(user), base::gbkToUtf8Lossy(password), flags == 1);
}

void HttpRequest::setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs)
{
    if (resolveMs > 0 || connectMs > 0)
        m_limits.connectTimeoutMs = std::max(resolveMs, 0) + std::max(connectMs, 0);
    if (sendMs > 0 || receiveMs > 0)
        m_limits.transferTimeoutMs = m_limits.connectTimeoutMs + std::max(sendMs, 0) + std::max(receiveMs, 0);
}

void HttpRequest::send()
{
    m_exchange.setLimits(m_limits);
    m_exchange.setTrustedCertificates(trustedCertificatesFile());
    m_failure = m_exchange.perform();
}

TransferError HttpRequest::failure() const { return m_failure; }

long HttpRequest::status() const { return m_exchange.status(); }

base::Text HttpRequest::statusText() const { return base::utf8ToGbkLossy(m_exchange.statusText()); }

base::Text HttpRequest::responseText() const
{
    std::string_view body = base::asView(m_exchange.body());
    const char* charset = readableCharset(charsetOf(getResponseHeader("Content-Type")));
    if (charset == kUtf8)
        return base::utf8ToGbkLossy(body);
    return base::utf8ToGbkLossy(base::toUtf8Lossy(body, charset));
}

base::ByteSet HttpRequest::responseBody() const { return m_exchange.body(); }

base::Text HttpRequest::getResponseHeader(const base::Text& name) const
{
    std::string wanted = lowerCase(name);
    std::optional<base::Text> value;
    forEachLine(m_exchange.headerBlock(), [&](std::string_view line) {
        size_t colon = line.find(':');
        if (!value && colon != std::string_view::npos && lowerCase(trimmed(line.substr(0, colon))) == wanted)
            value = base::utf8ToGbkLossy(trimmed(line.substr(colon + 1)));
    });
    return value.value_or(base::Text());
}

base::Text HttpRequest::getAllResponseHeaders() const { return base::utf8ToGbkLossy(m_exchange.headerBlock()); }

base::Text HttpRequest::cookieValue(const base::Text& name) const
{
    base::Text headers = getAllResponseHeaders();
    base::Text value = valueBehind(headers, "Set-Cookie: " + name + "=");
    return value.empty() ? valueBehind(headers, "Set-Cookie:" + name + "=") : value;
}

base::Text HttpRequest::setCookieLines() const
{
    base::Text lines;
    forEachLine(m_exchange.headerBlock(), [&](std::string_view line) {
        if (line.starts_with("Set-Cookie:"))
            lines += base::utf8ToGbkLossy(line) + "\r\n";
    });
    return lines;
}

} // namespace http
