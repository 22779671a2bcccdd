#pragma once
// The one stateless entry point of the transport: plain requests and the multipart picture upload.
#include "base/Text.h"
#include "http/HttpReply.h"

#include <functional>
#include <vector>

namespace http {

// Tells whether a form field's value names a local file to upload rather than text.
using FileFieldTest = std::function<bool(const base::Text& name)>;

// True for the default file fields "pic", "file" and "image" (compared exactly).
bool isDefaultFileField(const base::Text& name);

// How a multipart upload is addressed and which of its fields are files.
struct UploadOptions {
    // The service root the url begins with: its first occurrence becomes "/" in the request target.
    // Empty: the url's own scheme and host.
    base::Text apiBase;
    FileFieldTest isFileField = isDefaultFileField;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Sends `method` (empty means GET) to `url` ("http://" is put in front when, lower-cased, it does
    // not begin with "http") with the headers Accept-Languge: zh-CN, Authorization: `authorization`
    // (sent even when empty) and Content-Type: application/x-www-form-urlencoded, and no body.
    // Blocks until the answer is in. body = the answer's bytes (at most 16 MB); text = the body in
    // GBK, converted from the charset the answer declares (UTF-8 when none). The status is not
    // looked at; a failed call gives an empty reply, or what was read before the failure.
    virtual HttpReply request(const base::Text& url, const base::Text& method, const base::Text& authorization) const;

    // Posts `fields` ("name=value", value percent-encoded twice; empty entries skipped) as a
    // multipart/form-data body to the host and port of `url`: plain TCP for "http://" (port 80 when
    // none), TLS for "https://" (port 443 when none; the certificate must be trusted, see the
    // tls_ca_file setting, and name the host). A field whose name passes `options.isFileField` is
    // sent as the content of the file its value names, under the file name "upload.jpg". body = the
    // answer as received: status line, headers and body (chunked bodies decoded), bounded in size and
    // time; text = body from UTF-8 to GBK. Another scheme or an unusable address is refused, and so is
    // a TLS peer that fails its checks: an empty reply whose `error` says why, nothing sent. Empty
    // when the host cannot be resolved or reached.
    virtual HttpReply uploadMultipart(const base::Text& url, const std::vector<base::Text>& fields,
        const UploadOptions& options = {}) const;

    // existing + "\r\n" + line; just `line` when `existing` is empty.
    base::Text joinHeaderLines(const base::Text& existing, const base::Text& line) const;
};

} // namespace http
