#pragma once
// The bytes of a multipart/form-data upload: the request head and the form body.
#include "base/Text.h"
#include "http/HttpClient.h"
#include "http/UploadAddress.h"

#include <vector>

namespace http {

// The form body in UTF-8: for each non-empty "name=value" field (value decoded twice) a part
// delimiter line and a part head, then the value (a file field: the bytes of the file the value
// names, none when it cannot be read) and CR LF; last the closing delimiter.
base::ByteSet multipartBody(const std::vector<base::Text>& fields, const FileFieldTest& isFileField);

// The request head for a body of `bodyLength` bytes, ending in the blank line, in UTF-8.
base::ByteSet multipartHead(const UploadAddress& address, std::size_t bodyLength);

} // namespace http
