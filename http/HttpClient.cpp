/*
 * Implements HttpClient's two calls. request hands URL, method and fixed headers to HttpRequest
 * and returns its body and text. uploadMultipart checks the address first, opens a SocketStream
 * with limits read from settings, adds TLS for secure addresses, then sends the form through
 * sendMultipart and converts the answer to GBK. refused builds replies that carry only an error
 * text.
 */
#include "http/HttpClient.h"

#include "base/Encoding.h"
#include "base/GbkLiteral.h"
#include "http/HttpRequest.h"
#include "http/MultipartUpload.h"
#include "http/SocketStream.h"
#include "http/TransferSettings.h"
#include "http/UploadAddress.h"

namespace http {

namespace {

// Leaves body and text empty, so callers see only the error.
HttpReply refused(const base::Text& reason)
{
    HttpReply reply;
    reply.error = reason;
    return reply;
}

} // namespace

// Exact, case-sensitive comparison, e.g. "Pic" is not a file field.
bool isDefaultFileField(const base::Text& name) { return name == "pic" || name == "file" || name == "image"; }

HttpReply HttpClient::request(const base::Text& url, const base::Text& method, const base::Text& authorization) const
{
    HttpRequest request;
    request.open(method, url);
    request.setRequestHeader("Accept-Languge", "zh-CN");
    request.setRequestHeader("Authorization", authorization);
    request.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    // Blocks until the answer is in; the status code is never checked.
    request.send();
    return HttpReply {request.responseBody(), request.responseText()};
}

HttpReply HttpClient::uploadMultipart(const base::Text& url, const std::vector<base::Text>& fields, const UploadOptions& options) const
{
    auto address = uploadAddress(url, options.apiBase);
    // Refused before any connection is attempted.
    if (!address)
        return refused("上传地址无效：只接受 http:// 或 https:// 开头、含主机名的地址"_gbk);
    auto limits = transferLimitsFromSettings();
    SocketStream stream(limits);
    // A connection failure gives an empty reply with no error text, unlike a refusal.
    if (!stream.connect(address->hostName, address->port))
        return {};
    // The stream's reason arrives in UTF-8 and is converted to GBK to join the GBK prefix.
    if (address->secure && !stream.startTls(address->hostName, trustedCertificatesFile()))
        return refused("安全连接失败："_gbk + base::utf8ToGbkLossy(stream.why()));
    // The answer's end reason is not passed on; the reply carries whatever bytes were read.
    Answer answer = sendMultipart(stream, *address, fields, options.isFileField, limits.maxBodyBytes);
    // Must run before the bytes are moved into the reply below.
    base::Text text = base::utf8ToGbkLossy(base::asView(answer.bytes));
    return HttpReply {std::move(answer.bytes), std::move(text)};
}

base::Text HttpClient::joinHeaderLines(const base::Text& existing, const base::Text& line) const
{
    return existing.empty() ? line : existing + "\r\n" + line;
}

} // namespace http
