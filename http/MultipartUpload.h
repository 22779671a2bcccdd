#pragma once
// One multipart upload over any stream: the request out, the answer in.
#include "http/AnswerReader.h"
#include "http/ByteStream.h"
#include "http/HttpClient.h"
#include "http/UploadAddress.h"

#include <vector>

namespace http {

// Writes the request head and the form body of `fields` to `stream` in blocks of 1,440 bytes,
// then reads the answer, at most `maxAnswerBytes`. The answer is read even when the peer stopped
// taking the request early: it may have answered before it closed.
Answer sendMultipart(ByteStream& stream, const UploadAddress& address, const std::vector<base::Text>& fields,
    const FileFieldTest& isFileField, std::size_t maxAnswerBytes);

} // namespace http
