#include "http/MultipartUpload.h"

#include "base/Encoding.h"
#include "http/MultipartBody.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace http {
namespace {

// The request goes out in blocks of this size, one write each.
constexpr std::size_t kSendBlock = 1440;

// Cuts the bytes it is given into blocks for the stream; a block may span pieces.
class BlockWriter {
public:
    explicit BlockWriter(ByteStream& stream) : m_stream(stream) { }

    // False once the stream took a block no more.
    bool write(std::span<const std::uint8_t> rest)
    {
        while (!rest.empty() && !m_failed) {
            // Whole blocks inside one piece go out from where they are.
            if (m_filled == 0 && rest.size() >= kSendBlock) {
                send(rest.first(kSendBlock));
                rest = rest.subspan(kSendBlock);
                continue;
            }
            std::size_t part = std::min(kSendBlock - m_filled, rest.size());
            std::memcpy(m_block.data() + m_filled, rest.data(), part);
            m_filled += part;
            rest = rest.subspan(part);
            if (m_filled == kSendBlock)
                flush();
        }
        return !m_failed;
    }

    // Sends the last, shorter block.
    void flush()
    {
        if (m_filled > 0 && !m_failed)
            send(std::span(m_block).first(m_filled));
        m_filled = 0;
    }

    bool failed() const { return m_failed; }

private:
    void send(std::span<const std::uint8_t> block) { m_failed = !m_stream.write(block); }

    ByteStream& m_stream;
    std::array<std::uint8_t, kSendBlock> m_block {};
    std::size_t m_filled = 0;
    bool m_failed = false;
};

} // namespace

base::ByteSet multipartHead(const UploadAddress& address, std::size_t bodyLength)
{
    base::Text head = "POST " + address.target + " HTTP/1.1\r\nUser-Agent: Quillet SDK\r\nHost: " + address.host
        + "\r\nAccept: */*\r\nContent-Length: " + std::to_string(bodyLength)
        + "\r\nContent-Type: multipart/form-data; boundary=------------------4ea38943271ab\r\n\r\n";
    return base::toByteSet(base::gbkToUtf8Lossy(head));
}

Answer sendMultipart(ByteStream& stream, const UploadAddress& address, const std::vector<base::Text>& fields,
    const FileFieldTest& isFileField, std::size_t maxAnswerBytes)
{
    MultipartBody body(fields, isFileField);
    BlockWriter writer(stream);
    writer.write(multipartHead(address, body.size()));
    bool whole = body.writeTo([&](std::span<const std::uint8_t> piece) { return writer.write(piece); });
    // A picture that changed size while sent breaks the announced length: the peer would read
    // the request wrongly or wait for the missing bytes, so its answer is not waited for.
    if (!whole && !writer.failed())
        return Answer {{}, AnswerEnd::Cut};
    writer.flush();
    return readAnswer(stream, maxAnswerBytes);
}

} // namespace http
