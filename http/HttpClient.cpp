#include "http/HttpClient.h"

#include "base/Encoding.h"
#include "base/ServiceSettings.h"
#include "http/AnswerReader.h"
#include "http/HttpRequest.h"
#include "http/MultipartBody.h"
#include "http/SocketStream.h"
#include "http/TransferSettings.h"
#include "http/UploadAddress.h"

#include <algorithm>

namespace http {
namespace {

// Uploads go out in blocks of this size, one send each.
constexpr std::size_t kSendBlock = 1440;

bool writeInBlocks(ByteStream& stream, const base::ByteSet& request)
{
    std::span<const std::uint8_t> rest(request);
    while (!rest.empty()) {
        std::size_t block = std::min(kSendBlock, rest.size());
        if (!stream.write(rest.first(block)))
            return false;
        rest = rest.subspan(block);
    }
    return true;
}

} // namespace

bool isDefaultFileField(const base::Text& name) { return name == "pic" || name == "file" || name == "image"; }

HttpReply HttpClient::request(const base::Text& url, const base::Text& method, const base::Text& authorization) const
{
    HttpRequest request;
    request.open(method, url);
    request.setRequestHeader("Accept-Languge", "zh-CN");
    request.setRequestHeader("Authorization", authorization);
    request.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    request.send();
    return HttpReply {request.responseBody(), request.responseText()};
}

HttpReply HttpClient::uploadMultipart(const base::Text& url, const std::vector<base::Text>& fields, const FileFieldTest& isFileField) const
{
    auto address = uploadAddress(url, base::serviceSetting("api_base"));
    if (!address)
        return {};
    auto limits = transferLimitsFromSettings();
    SocketStream stream(limits);
    if (!stream.connect(address->hostName, address->port))
        return {};
    base::ByteSet body = multipartBody(fields, isFileField);
    base::ByteSet request = multipartHead(*address, body.size());
    request.insert(request.end(), body.begin(), body.end());
    // A peer may answer (and close) before taking the whole body; its answer is still read.
    writeInBlocks(stream, request);
    Answer answer = readAnswer(stream, limits.maxBodyBytes);
    base::Text text = base::utf8ToGbkLossy(base::asView(answer.bytes));
    return HttpReply {std::move(answer.bytes), std::move(text)};
}

base::Text HttpClient::joinHeaderLines(const base::Text& existing, const base::Text& line) const
{
    return existing.empty() ? line : existing + "\r\n" + line;
}

} // namespace http
