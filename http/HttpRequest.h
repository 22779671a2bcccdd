#pragma once
// One HTTP request and its answer, by the operations of a classic request object. Lives for one
// request: no connection reuse, no cookie store, nothing carried to the next request.
#include "base/Text.h"
#include "platform/net/HttpExchange.h"

namespace http {

class HttpRequest {
public:
    // Takes its time bounds from the settings (see TransferSettings.h).
    HttpRequest();

    // True when no engine handle could be made; every other call then does nothing.
    bool isEmpty() const;

    // Prepares `method` (empty sends GET) to `url`; "http://" is put in front of a url that,
    // lower-cased, does not begin with "http".
    void open(const base::Text& method, const base::Text& url);
    // Adds a request header, also one with an empty value.
    void setRequestHeader(const base::Text& name, const base::Text& value);
    // Sends through `server` ("host:port") unless `setting` is 0 or 1 (direct), bypassing the
    // hosts in the comma-separated `bypass`.
    void setProxy(int setting, const base::Text& server, const base::Text& bypass);
    // Credentials for the server (`flags` 0) or the proxy (`flags` 1).
    void setCredentials(const base::Text& user, const base::Text& password, int flags = 0);
    // Name resolution and connection together may take resolve + connect ms; the whole exchange
    // also send + receive ms more. A value of 0 or less keeps the setting's bound for its part.
    void setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs);

    // Sends without a body and blocks until the answer is in or a bound runs out.
    void send();

    // Why the last send failed; TransferError::None after a complete answer.
    platform::net::TransferError failure() const;
    // The answer's status code, 0 when none came.
    long status() const;
    base::Text statusText() const;
    // The body in GBK, converted from the charset the answer's Content-Type declares (UTF-8 when it
    // declares none or one that does not fit the bytes); "?" for what GBK cannot hold.
    base::Text responseText() const;
    // The body bytes as received, at most 16 MB.
    base::ByteSet responseBody() const;
    // The value of the first answer header called `name` (compared without case), or empty.
    base::Text getResponseHeader(const base::Text& name) const;
    // The answer's header lines without the status line, each ending in "\r\n".
    base::Text getAllResponseHeaders() const;

    // The value of cookie `name` from "Set-Cookie: name=value;" (or without the space), up to the
    // ";"; empty when missing or not followed by ";".
    base::Text cookieValue(const base::Text& name) const;
    // The "Set-Cookie:" header lines, each followed by "\r\n"; empty when there are none.
    base::Text setCookieLines() const;

private:
    platform::net::HttpExchange m_exchange;
    platform::net::TransferLimits m_limits;
    platform::net::TransferError m_failure = platform::net::TransferError::None;
};

} // namespace http
