#include "updater/Downloader.h"

#include "platform/clock/Clock.h"
#include "platform/files/File.h"

namespace updater {
namespace {

using platform::files::File;
using platform::net::StreamHead;

constexpr long kStatusOk = 200;
constexpr long kStatusPartial = 206;
constexpr long kStatusRangeNotSatisfiable = 416;
// Blocks are gathered up to this size before they go to the disk, to spare system calls.
constexpr std::size_t kWriteBatchSize = 256 * 1024;

bool isRefusal(long status)
{
    // Client errors other than a timeout or rate limit will not change on a retry.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

class FileSink final : public platform::net::StreamReceiver {
public:
    FileSink(File& file, Sha512Stream& digest, std::uint64_t offset, const AttemptOptions& options,
        const Downloader::ProgressCall& progress)
        : m_file(file)
        , m_digest(digest)
        , m_offset(offset)
        , m_maxSize(options.maxSize)
        , m_progress(progress)
    {
    }

    bool begin(const StreamHead& head) override
    {
        m_status = head.status;
        m_contentLength = head.contentLength;
        if (head.status == kStatusRangeNotSatisfiable && m_offset > 0) {
            // Nothing lies after the bytes already there: the size and digest decide.
            m_nothingMissing = true;
            return false;
        }
        // Error pages are not program files: nothing of them reaches the file.
        if (head.status >= 400)
            return false;
        bool appends = head.status == kStatusPartial && head.contentEncoding.empty() && head.contentRange
            && head.contentRange->first == m_offset;
        if (!appends && !(head.status == kStatusOk && m_offset == 0) && !startAfresh(head))
            return false;
        m_wholeLength = wholeLengthOf(head);
        if (m_maxSize && m_wholeLength && *m_wholeLength != *m_maxSize) {
            m_refused = true; // the server's file is not the one the release names
            return false;
        }
        m_total = m_offset;
        m_startTick = platform::clock::tickMs();
        return true;
    }

    bool block(std::span<const std::uint8_t> bytes) override
    {
        if (m_maxSize && m_total + bytes.size() > *m_maxSize) {
            m_refused = true;
            return false;
        }
        m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
        if (m_pending.size() >= kWriteBatchSize && !flush())
            return false;
        m_total += bytes.size();
        DownloadProgress report;
        report.contentLength = m_contentLength.value_or(0);
        report.total = m_total;
        std::uint64_t elapsed = platform::clock::tickMs() - m_startTick;
        report.elapsedMs = elapsed == 0 ? 10 : elapsed;
        report.attemptBytes = m_total - m_offset;
        report.wholeSize = m_wholeLength.value_or(0);
        if (m_progress)
            m_progress(report);
        return true;
    }

    // Writes what is gathered and hands it to the digest; false (and remembered) when the disk refuses.
    bool flush()
    {
        bool written = m_file.write(m_pending);
        if (written)
            m_pending = m_digest.add(std::move(m_pending));
        m_pending.clear();
        m_writeFailed = m_writeFailed || !written;
        return written;
    }

    long status() const { return m_status; }
    bool writeFailed() const { return m_writeFailed; }
    bool refused() const { return m_refused || (isRefusal(m_status) && !m_nothingMissing); }
    bool nothingMissing() const { return m_nothingMissing; }
    std::optional<std::uint64_t> wholeLength() const { return m_wholeLength; }

private:
    // The whole file is coming from its first byte (a 200), or a partial answer cannot be appended
    // as it is (compressed: its range counts compressed bytes; or placed elsewhere): the file is
    // emptied. Only a 200 is written; after anything else the next attempt asks afresh.
    bool startAfresh(const StreamHead& head)
    {
        m_pending.clear();
        m_digest.reset();
        m_offset = 0;
        if (!m_file.truncate()) {
            m_writeFailed = true;
            return false;
        }
        return head.status == kStatusOk;
    }

    static std::optional<std::uint64_t> wholeLengthOf(const StreamHead& head)
    {
        // A compressed body's Content-Length counts the compressed bytes, not the file's.
        if (head.status == kStatusOk && head.contentEncoding.empty())
            return head.contentLength;
        if (head.status == kStatusPartial && head.contentRange)
            return head.contentRange->total;
        return std::nullopt;
    }

    File& m_file;
    Sha512Stream& m_digest;
    std::uint64_t m_offset;
    std::optional<std::uint64_t> m_maxSize;
    const Downloader::ProgressCall& m_progress;
    long m_status { 0 };
    std::optional<std::uint64_t> m_contentLength;
    std::optional<std::uint64_t> m_wholeLength;
    std::uint64_t m_total { 0 };
    std::uint64_t m_startTick { 0 };
    bool m_writeFailed { false };
    bool m_refused { false };
    bool m_nothingMissing { false };
    std::vector<std::uint8_t> m_pending;
};

} // namespace

Downloader::Downloader(Sha512Stream& digest, ProgressCall progress)
    : m_digest(digest)
    , m_progress(std::move(progress))
{
}

std::vector<std::string> Downloader::requestHeaders(bool resume, std::uint64_t offset)
{
    std::vector<std::string> lines {
        "Accept: */*",
        "Accept-Language: zh-cn",
        "Accept-Encoding: gzip, deflate",
        "User-Agent: Mozilla/4.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)",
    };
    if (resume)
        lines.push_back("Range:bytes=" + std::to_string(offset) + "-");
    return lines;
}

AttemptResult Downloader::download(const std::string& address, const std::string& filePath, bool resume, const AttemptOptions& options)
{
    AttemptResult attempt;
    attempt.localFailure = true;
    auto file = File::open(filePath, resume ? File::Mode::AppendOrCreate : File::Mode::CreateEmpty);
    if (!file)
        return attempt;
    // The range asks for what follows the bytes already there, and only when the digest has
    // followed exactly those bytes; otherwise the file starts again.
    std::uint64_t offset = resume ? file->size().value_or(0) : 0;
    if (offset == 0 || offset != m_digest.byteCount()) {
        if (offset != 0 && !file->truncate())
            return attempt;
        offset = 0;
        m_digest.reset();
    }
    FileSink sink(*file, m_digest, offset, options, m_progress);
    platform::net::StreamRequest request { address, requestHeaders(offset > 0, offset), kDownloadBlockSize, options.limits };
    platform::net::TransferError result = platform::net::streamGet(request, sink);
    // What arrived before a cut stays in the file, for the next attempt to resume after it.
    sink.flush();
    bool closed = file->close();
    attempt.localFailure = sink.writeFailed() || !closed;
    attempt.complete = closed && !attempt.localFailure
        && (result == platform::net::TransferError::None || sink.nothingMissing());
    attempt.refused = sink.refused();
    attempt.wholeLength = sink.wholeLength();
    return attempt;
}

} // namespace updater
