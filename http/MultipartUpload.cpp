#include "http/MultipartUpload.h"

#include "http/MultipartBody.h"

#include <algorithm>
#include <span>

namespace http {
namespace {

// The request goes out in blocks of this size, one write each.
constexpr std::size_t kSendBlock = 1440;

void writeInBlocks(ByteStream& stream, std::span<const std::uint8_t> rest)
{
    while (!rest.empty()) {
        std::size_t block = std::min(kSendBlock, rest.size());
        if (!stream.write(rest.first(block)))
            return;
        rest = rest.subspan(block);
    }
}

} // namespace

Answer sendMultipart(ByteStream& stream, const UploadAddress& address, const std::vector<base::Text>& fields,
    const FileFieldTest& isFileField, std::size_t maxAnswerBytes)
{
    base::ByteSet body = multipartBody(fields, isFileField);
    base::ByteSet request = multipartHead(address, body.size());
    request.insert(request.end(), body.begin(), body.end());
    writeInBlocks(stream, request);
    return readAnswer(stream, maxAnswerBytes);
}

} // namespace http
