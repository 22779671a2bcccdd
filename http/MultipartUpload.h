#pragma once
// One multipart upload over any stream: the request out, the answer in.
#include "http/AnswerReader.h"
#include "http/ByteStream.h"
#include "http/HttpClient.h"
#include "http/UploadAddress.h"

#include <vector>

namespace http {

// The request head for a body of `bodyLength` bytes, ending in the blank line, in UTF-8.
base::ByteSet multipartHead(const UploadAddress& address, std::size_t bodyLength);

// Writes the request head and the form body of `fields` to `stream` in blocks of 1,440 bytes,
// then reads the answer, at most `maxAnswerBytes`. The answer is read even when the peer stopped
// taking the request early: it may have answered before it closed.
Answer sendMultipart(ByteStream& stream, const UploadAddress& address, const std::vector<base::Text>& fields,
    const FileFieldTest& isFileField, std::size_t maxAnswerBytes);

} // namespace http
