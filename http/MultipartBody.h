#pragma once
// The form body of a multipart/form-data upload. Pictures are streamed from their files when the
// body is written, so a large picture never sits in memory whole.
#include "base/Text.h"
#include "http/HttpClient.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace http {

class MultipartBody {
public:
    // Receives the body's bytes in order, piece by piece; returns false to stop.
    using Sink = std::function<bool(std::span<const std::uint8_t>)>;

    // The body in UTF-8: for each non-empty "name=value" field (value decoded twice) a part
    // delimiter line and a part head, then the value (a file field: the bytes of the file the value
    // names, none when it is not a readable regular file) and CR LF; last the closing delimiter.
    MultipartBody(const std::vector<base::Text>& fields, const FileFieldTest& isFileField);

    // The byte count of the whole body, files at the sizes they had when the body was made.
    std::size_t size() const { return m_size; }
    // Hands the body to `sink` in order. False when the sink stopped, or a file no longer had the
    // size it was counted with: the body written so far then disagrees with size().
    bool writeTo(const Sink& sink) const;
    // The body as one block of bytes; empty when a file changed size.
    base::ByteSet joined() const;

private:
    struct Piece {
        std::string text;
        std::filesystem::path file; // a file's content, when not empty
        std::size_t fileSize = 0;
    };

    void appendText(std::string_view text);
    void appendFile(const base::Text& name);

    std::vector<Piece> m_pieces;
    std::size_t m_size = 0;
};

} // namespace http
