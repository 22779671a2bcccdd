#include "updater/Downloader.h"

#include "platform/clock/Clock.h"
#include "platform/files/File.h"

namespace updater {
namespace {

using platform::files::File;

constexpr int kStatusOk = 200;
// Blocks are gathered up to this size before they go to the disk, to spare system calls.
constexpr std::size_t kWriteBatchSize = 256 * 1024;

bool isRefusal(int status)
{
    // Client errors other than a timeout or rate limit will not change on a retry.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

class FileSink final : public BodySink {
public:
    FileSink(File& file, std::uint64_t offset, bool resume, const Downloader::ProgressCall& progress)
        : m_file(file)
        , m_offset(resume ? offset : 0)
        , m_resume(resume)
        , m_progress(progress)
    {
    }

    bool begin(int status, std::optional<std::uint64_t> contentLength) override
    {
        m_status = status;
        m_contentLength = contentLength;
        // Error pages are not program files: nothing of them reaches the file.
        if (status >= 400)
            return false;
        if (m_resume && status == kStatusOk) {
            // The range was ignored and the whole file is coming: start the file again.
            m_pending.clear();
            if (!m_file.truncate()) {
                m_writeFailed = true;
                return false;
            }
            m_offset = 0;
        }
        m_total = m_offset;
        m_startTick = platform::clock::tickMs();
        return true;
    }

    bool block(std::span<const std::uint8_t> bytes) override
    {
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
        report.wholeSize = m_contentLength ? m_offset + *m_contentLength : 0;
        if (m_progress)
            m_progress(report);
        return true;
    }

    // Writes what is gathered; false (and remembered) when the disk refuses.
    bool flush()
    {
        bool written = m_file.write(m_pending);
        m_pending.clear();
        m_writeFailed = m_writeFailed || !written;
        return written;
    }

    int status() const { return m_status; }
    bool writeFailed() const { return m_writeFailed; }

    // The full length of the file, when this answer carried it from its first byte.
    std::optional<std::uint64_t> wholeLength() const
    {
        if (m_offset == 0 && m_status == kStatusOk)
            return m_contentLength;
        return std::nullopt;
    }

private:
    File& m_file;
    std::uint64_t m_offset;
    bool m_resume;
    const Downloader::ProgressCall& m_progress;
    int m_status { 0 };
    std::optional<std::uint64_t> m_contentLength;
    std::uint64_t m_total { 0 };
    std::uint64_t m_startTick { 0 };
    bool m_writeFailed { false };
    std::vector<std::uint8_t> m_pending;
};

} // namespace

Downloader::Downloader(HttpGetter& getter, ProgressCall progress)
    : m_getter(getter)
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

AttemptResult Downloader::download(const std::string& address, const std::string& filePath, std::uint64_t offset, bool resume)
{
    AttemptResult attempt;
    attempt.localFailure = true;
    auto file = File::open(filePath, resume ? File::Mode::AppendOrCreate : File::Mode::CreateEmpty);
    if (!file)
        return attempt;
    if (resume) {
        // The range asks for what follows the bytes already there, whatever the caller believed.
        auto size = file->size();
        if (!size)
            return attempt;
        offset = *size;
    }
    FileSink sink(*file, offset, resume, m_progress);
    GetResult result = m_getter.get(address, requestHeaders(resume, offset), kDownloadBlockSize, sink);
    // What arrived before a cut stays in the file, for the next attempt to resume after it.
    sink.flush();
    bool closed = file->close();
    attempt.localFailure = sink.writeFailed() || !closed;
    attempt.complete = result == GetResult::Complete && closed;
    attempt.refused = isRefusal(sink.status());
    attempt.wholeLength = sink.wholeLength();
    return attempt;
}

} // namespace updater
