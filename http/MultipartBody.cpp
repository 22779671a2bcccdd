/*
 * Builds a multipart form body as an ordered list of pieces, each either literal text or a file to
 * be streamed later, and keeps a running byte count. The constructor walks the fields and calls
 * appendText and appendFile, so consecutive text merges into one piece and a file always gets a
 * piece of its own. writeTo replays the pieces to a sink in order, and joined uses it to gather
 * the whole body into one buffer.
 */
#include "http/MultipartBody.h"

#include "base/Encoding.h"
#include "http/UrlCodec.h"

#include <fstream>
#include <string_view>

namespace http {
namespace {

constexpr std::string_view kDelimiterLine = "--------------------4ea38943271ab\r\n";
constexpr std::string_view kClosingDelimiter = "--------------------4ea38943271ab--";
constexpr std::string_view kDispositionStart = "Content-Disposition: form-data; name=\"";
constexpr std::string_view kTextPartEnd = "\"\r\n\r\n";
constexpr std::string_view kFilePartEnd = "\"; filename=\"upload.jpg\"\r\nContent-Type: image/jpg\r\n\r\n";
constexpr std::size_t kFileChunk = 64 * 1024;

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Streams exactly `size` bytes of the file at `path` to `sink`.
bool streamFile(const std::filesystem::path& path, std::size_t size, const MultipartBody::Sink& sink)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> chunk(kFileChunk);
    while (size > 0 && file) {
        file.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(std::min(size, chunk.size())));
        auto got = static_cast<std::size_t>(file.gcount());
        // A read that yields nothing means the file ended before its counted size, so the body
        // would come out short.
        if (got == 0 || !sink(std::span(chunk).first(got)))
            return false;
        size -= got;
    }
    // The peek at end of file catches a file that grew after it was counted; a shrunk file already
    // failed above.
    return size == 0 && file.peek() == std::ifstream::traits_type::eof();
}

} // namespace

MultipartBody::MultipartBody(const std::vector<base::Text>& fields, const FileFieldTest& isFileField)
{
    for (const base::Text& field : fields) {
        if (field.empty())
            continue;
        appendText(kDelimiterLine);
        size_t equals = field.find('=');
        base::Text name = equals == base::Text::npos ? base::Text() : field.substr(0, equals);
        // A field without "=" gives an empty name and value, but it still gets a delimiter line
        // and a part head.
        base::Text value = equals == base::Text::npos ? base::Text() : urlDecode(urlDecode(field.substr(equals + 1)));
        appendText(kDispositionStart);
        appendText(base::gbkToUtf8Lossy(name));
        // An empty test makes every field a text part.
        if (isFileField && isFileField(name)) {
            appendText(kFilePartEnd);
            appendFile(value);
        } else {
            appendText(kTextPartEnd);
            appendText(base::gbkToUtf8Lossy(value));
        }
        appendText("\r\n");
    }
    appendText(kClosingDelimiter);
}

void MultipartBody::appendText(std::string_view text)
{
    // Text goes into the last piece when that is text, so a new piece starts only at the beginning
    // or after a file.
    if (m_pieces.empty() || !m_pieces.back().file.empty())
        m_pieces.emplace_back();
    m_pieces.back().text.append(text);
    m_size += text.size();
}

void MultipartBody::appendFile(const base::Text& name)
{
    // File names are UTF-8 on this system; a name that is not GBK is tried as it is.
    auto utf8 = base::gbkToUtf8(name);
    std::filesystem::path path(utf8 ? *utf8 : name);
    std::error_code error;
    if (name.find('\0') != base::Text::npos || !std::filesystem::is_regular_file(path, error))
        return;
    auto size = std::filesystem::file_size(path, error);
    // An empty or unopenable file adds no piece: its part keeps the head and carries no bytes.
    if (error || size == 0 || !std::ifstream(path, std::ios::binary))
        return;
    m_pieces.push_back(Piece {{}, path, static_cast<std::size_t>(size)});
    m_size += static_cast<std::size_t>(size);
}

bool MultipartBody::writeTo(const Sink& sink) const
{
    for (const Piece& piece : m_pieces) {
        bool written = piece.file.empty() ? sink(bytesOf(piece.text)) : streamFile(piece.file, piece.fileSize, sink);
        if (!written)
            return false;
    }
    return true;
}

base::ByteSet MultipartBody::joined() const
{
    base::ByteSet bytes;
    bytes.reserve(m_size);
    bool whole = writeTo([&](std::span<const std::uint8_t> piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    // On a partial write the buffer is dropped, so a caller never gets a body shorter than size().
    return whole ? bytes : base::ByteSet();
}

} // namespace http
