/*
 * Reads one HTTP answer from a ByteStream under a byte cap. BufferedReader keeps unread stream
 * bytes and hands out lines or counted runs, refilling in 2048-byte reads. AnswerBuilder first
 * reads heads, copying every head line into the answer with CR LF and skipping 1xx heads. It then
 * picks the body's framing: chunked, then Content-Length, then the end of the stream. Every kept
 * byte is counted against the cap through room(), and the reason reading stopped is stored in the
 * answer's end. Each readAnswer call uses a fresh builder, so nothing carries over between
 * answers.
 */
#include "http/AnswerReader.h"

#include "http/HeaderText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace http {
namespace {

// The most bytes asked of the stream per read.
constexpr std::size_t kReadSize = 2048;
// line() gives up once more than this many bytes are pending without a newline; a fill can add up
// to 2048 more first, so the true limit is slightly higher.
constexpr std::size_t kLongestLine = 8192;

// Reads from the stream into a buffer and hands out lines and runs of bytes from it.
class BufferedReader {
public:
    // Keeps a reference, so the stream must outlive the reader.
    explicit BufferedReader(ByteStream& stream) : m_stream(stream) { }

    // The next line without its line end; nothing when the stream ends first or the line is too long.
    std::optional<std::string> line()
    {
        for (;;) {
            auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position);
            // Searches only the unread part, from m_position onward.
            auto newline = std::find(begin, m_buffer.end(), '\n');
            if (newline != m_buffer.end()) {
                std::string text(begin, newline);
                // Moves past the '\n' so the next line starts after it.
                m_position = static_cast<std::size_t>(newline - m_buffer.begin()) + 1;
                // Dropping a trailing CR lets both CR LF and bare LF end a line.
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                return text;
            }
            // A line cut off by the end of the stream is dropped, not returned.
            if (available() > kLongestLine || !fill())
                return std::nullopt;
        }
    }

    // Up to `count` bytes appended to `out`; false when the stream ended before all of them came.
    bool take(std::size_t count, base::ByteSet& out)
    {
        // A count of 0 returns true without reading.
        while (count > 0) {
            if (available() == 0 && !fill())
                return false;
            // Takes only what is buffered now, then refills on the next pass.
            std::size_t part = std::min(count, available());
            auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position);
            out.insert(out.end(), begin, begin + static_cast<std::ptrdiff_t>(part));
            m_position += part;
            count -= part;
        }
        return true;
    }

    // Everything until the stream ends, at most `limit` bytes; false when the limit stopped it.
    bool takeToEnd(std::size_t limit, base::ByteSet& out)
    {
        // E.g. with a limit of 0 and nothing buffered, it returns true if the stream has ended and
        // false if a fill brings more bytes.
        for (;;) {
            std::size_t part = std::min(available(), limit);
            auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position);
            out.insert(out.end(), begin, begin + static_cast<std::ptrdiff_t>(part));
            m_position += part;
            limit -= part;
            // Bytes left unread mean the limit, not the end of the stream, stopped the copy.
            if (available() > 0)
                return false;
            // Also true when the read failed; callers tell the two apart with failed().
            if (!fill())
                return true;
            if (limit == 0)
                return false;
        }
    }

    // False when the last read failed rather than met the end of the stream.
    bool failed() const { return m_failed; }

private:
    std::size_t available() const { return m_buffer.size() - m_position; }

    // Sets m_failed on every call, so failed() always describes the latest read. An empty read
    // means the end of the stream, not a failure.
    bool fill()
    {
        auto bytes = m_stream.read(kReadSize);
        m_failed = !bytes;
        if (!bytes || bytes->empty())
            return false;
        // Drops consumed bytes so the buffer never grows past the unread data. Because this moves
        // the buffer, callers work out their iterators again after every fill.
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position));
        m_position = 0;
        m_buffer.insert(m_buffer.end(), bytes->begin(), bytes->end());
        return true;
    }

    ByteStream& m_stream;
    base::ByteSet m_buffer;
    std::size_t m_position = 0;
    bool m_failed = false;
};

// Rejects empty text, overflow and trailing characters, e.g. "12a" in base 10 fails while "1A" in
// base 16 gives 26; from_chars also rejects a leading sign or space.
std::optional<std::size_t> parseNumber(std::string_view digits, int base)
{
    std::size_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The parts of one head that choose how the body is read.
struct Head {
    // Stays 0 when the status line has no readable code.
    int status = 0;
    bool chunked = false;
    // Set when a Content-Length is not a number or two of them disagree.
    bool badLength = false;
    std::optional<std::size_t> contentLength;
};

// Lines without a colon are ignored. Names and values are lower-cased, so "Chunked" and "gzip,
// chunked" both mark the body as chunked, and a later Transfer-Encoding header overrides an
// earlier one.
void readHeader(std::string_view line, Head& head)
{
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    std::string name = lowerCase(trimmed(line.substr(0, colon)));
    std::string value = lowerCase(trimmed(line.substr(colon + 1)));
    if (name == "transfer-encoding")
        head.chunked = value.ends_with("chunked");
    if (name == "content-length") {
        auto length = parseNumber(value, 10);
        // E.g. lengths "10" then "12" set the flag, while "10" twice does not; once set, it stays
        // set.
        head.badLength = head.badLength || !length || (head.contentLength && *head.contentLength != *length);
        head.contentLength = length;
    }
}

class AnswerBuilder {
public:
    AnswerBuilder(ByteStream& stream, std::size_t maxBytes) : m_reader(stream), m_maxBytes(maxBytes) { }

    // The lines of interim 1xx heads are kept in the bytes, ahead of the final head.
    Answer run()
    {
        std::optional<Head> read;
        do {
            read = readHead();
            // keepLine's flag tells a cap overflow apart from a stream that ended mid-head.
            if (!read)
                return finish(m_tooLarge ? AnswerEnd::TooLarge : AnswerEnd::Cut);
        } while (read->status >= 100 && read->status < 200);
        const Head& head = *read;
        // These statuses end the answer even when a length header is present.
        if (head.status == 204 || head.status == 304)
            return finish(AnswerEnd::Complete);
        // Chunked framing wins over any Content-Length, valid or not.
        if (head.chunked)
            return readChunks();
        if (head.badLength)
            return finish(AnswerEnd::Malformed);
        if (head.contentLength)
            return readCounted(*head.contentLength);
        // With no length given, the body runs to the end of the stream, bounded by what room is
        // left.
        if (!m_reader.takeToEnd(room(), m_answer.bytes))
            return finish(AnswerEnd::TooLarge);
        return finish(m_reader.failed() ? AnswerEnd::Cut : AnswerEnd::Complete);
    }

private:
    // Clamps at 0 rather than wrapping, e.g. a cap of 100 with 30 bytes held gives 70.
    std::size_t room() const { return m_maxBytes - std::min(m_maxBytes, m_answer.bytes.size()); }

    // Moves the answer out, so a builder serves one run only.
    Answer finish(AnswerEnd end)
    {
        m_answer.end = end;
        return std::move(m_answer);
    }

    // Keeps a head line as received; false when it would pass the cap.
    bool keepLine(const std::string& line)
    {
        // The 2 counts the CR LF added back, e.g. a 9-byte line needs 11 bytes of room. Lines that
        // arrived with a bare LF are still stored with CR LF.
        if (line.size() + 2 > room()) {
            m_tooLarge = true;
            return false;
        }
        m_answer.bytes.insert(m_answer.bytes.end(), line.begin(), line.end());
        m_answer.bytes.push_back('\r');
        m_answer.bytes.push_back('\n');
        return true;
    }

    // The status line and headers of one answer; nothing when they end early or pass the cap.
    std::optional<Head> readHead()
    {
        Head head;
        auto statusLine = m_reader.line();
        if (!statusLine || !keepLine(*statusLine))
            return std::nullopt;
        // Takes the three characters after the first space, e.g. "HTTP/1.1 200 OK" gives 200;
        // anything unreadable gives 0, which is handled like an ordinary final status.
        std::string_view status(*statusLine);
        std::size_t space = status.find(' ');
        if (space != std::string_view::npos)
            head.status = static_cast<int>(parseNumber(status.substr(space + 1, 3), 10).value_or(0));
        for (;;) {
            auto line = m_reader.line();
            if (!line || !keepLine(*line))
                return std::nullopt;
            // The blank line was already kept, so the head in the bytes ends with CR LF CR LF.
            if (line->empty())
                return head;
            readHeader(*line, head);
        }
    }

    Answer readCounted(std::size_t length)
    {
        // E.g. a length of 5000 with 3000 bytes of room keeps 3000 bytes and ends TooLarge.
        std::size_t allowed = std::min(length, room());
        if (!m_reader.take(allowed, m_answer.bytes))
            return finish(AnswerEnd::Cut);
        return finish(allowed < length ? AnswerEnd::TooLarge : AnswerEnd::Complete);
    }

    Answer readChunks()
    {
        for (;;) {
            auto sizeLine = m_reader.line();
            if (!sizeLine)
                return finish(AnswerEnd::Cut);
            // Chunk extensions after ';' are dropped and blanks trimmed, e.g. "1a;x=y" gives 26.
            std::string_view digits = trimmed(std::string_view(*sizeLine).substr(0, sizeLine->find(';')));
            auto size = parseNumber(digits, 16);
            if (!size)
                return finish(AnswerEnd::Malformed);
            // A zero-size chunk ends the body; any trailers are read but not kept.
            if (*size == 0)
                return skipTrailers();
            std::size_t allowed = std::min(*size, room());
            if (!m_reader.take(allowed, m_answer.bytes))
                return finish(AnswerEnd::Cut);
            if (allowed < *size)
                return finish(AnswerEnd::TooLarge);
            // The line after the chunk data must be empty; anything else there means the size was
            // wrong.
            auto chunkEnd = m_reader.line();
            if (!chunkEnd)
                return finish(AnswerEnd::Cut);
            if (!chunkEnd->empty())
                return finish(AnswerEnd::Malformed);
        }
    }

    // Discards trailer lines up to the blank line that ends the answer.
    Answer skipTrailers()
    {
        for (;;) {
            auto line = m_reader.line();
            if (!line)
                return finish(AnswerEnd::Cut);
            if (line->empty())
                return finish(AnswerEnd::Complete);
        }
    }

    BufferedReader m_reader;
    std::size_t m_maxBytes;
    // Set only by keepLine, and read by run() to choose between TooLarge and Cut.
    bool m_tooLarge = false;
    Answer m_answer;
};

} // namespace

Answer readAnswer(ByteStream& stream, std::size_t maxBytes) { return AnswerBuilder(stream, maxBytes).run(); }

} // namespace http
