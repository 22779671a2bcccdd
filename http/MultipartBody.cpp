#include "http/MultipartBody.h"

#include "base/Encoding.h"
#include "http/UrlCodec.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace http {
namespace {

constexpr std::string_view kDelimiterLine = "--------------------4ea38943271ab\r\n";
constexpr std::string_view kClosingDelimiter = "--------------------4ea38943271ab--";
constexpr std::string_view kDispositionStart = "Content-Disposition: form-data; name=\"";
constexpr std::string_view kTextPartEnd = "\"\r\n\r\n";
constexpr std::string_view kFilePartEnd = "\"; filename=\"upload.jpg\"\r\nContent-Type: image/jpg\r\n\r\n";

void append(base::ByteSet& out, std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// Appends the content of the file `name` (GBK) names; nothing when it is not a readable regular file.
void appendFile(base::ByteSet& out, const base::Text& name)
{
    auto utf8 = base::gbkToUtf8(name);
    std::filesystem::path path(utf8 ? *utf8 : name);
    std::error_code error;
    if (name.find('\0') != base::Text::npos || !std::filesystem::is_regular_file(path, error))
        return;
    std::ifstream file(path, std::ios::binary);
    auto size = std::filesystem::file_size(path, error);
    if (!file || error)
        return;
    size_t start = out.size();
    out.resize(start + size);
    file.read(reinterpret_cast<char*>(out.data() + start), static_cast<std::streamsize>(size));
    // A file that shrank while read keeps only what was there.
    out.resize(start + static_cast<size_t>(file.gcount()));
}

} // namespace

base::ByteSet multipartBody(const std::vector<base::Text>& fields, const FileFieldTest& isFileField)
{
    base::ByteSet body;
    for (const base::Text& field : fields) {
        if (field.empty())
            continue;
        append(body, kDelimiterLine);
        size_t equals = field.find('=');
        base::Text name = equals == base::Text::npos ? base::Text() : field.substr(0, equals);
        base::Text value = equals == base::Text::npos ? base::Text() : urlDecode(urlDecode(field.substr(equals + 1)));
        append(body, kDispositionStart);
        append(body, base::gbkToUtf8Lossy(name));
        if (isFileField && isFileField(name)) {
            append(body, kFilePartEnd);
            appendFile(body, value);
        } else {
            append(body, kTextPartEnd);
            append(body, base::gbkToUtf8Lossy(value));
        }
        append(body, "\r\n");
    }
    append(body, kClosingDelimiter);
    return body;
}

base::ByteSet multipartHead(const UploadAddress& address, std::size_t bodyLength)
{
    base::Text head = "POST " + address.target + " HTTP/1.1\r\nUser-Agent: Quillet SDK\r\nHost: " + address.host
        + "\r\nAccept: */*\r\nContent-Length: " + std::to_string(bodyLength)
        + "\r\nContent-Type: multipart/form-data; boundary=------------------4ea38943271ab\r\n\r\n";
    return base::toByteSet(base::gbkToUtf8Lossy(head));
}

} // namespace http
