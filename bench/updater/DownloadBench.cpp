// The updater's download of one large file over loopback, as the install runs it: 10,240-byte
// blocks, a progress report per block, the SHA-512 digest taken on the way. run.sh compares its
// time with curl's on the same file.
#include "updater/Downloader.h"
#include "updater/Sha512Stream.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void updaterDownload(benchmark::State& state)
{
    const char* address = std::getenv("UPDATE_BENCH_URL");
    const char* target = std::getenv("UPDATE_BENCH_OUT");
    if (!address || !target) {
        state.SkipWithError("UPDATE_BENCH_URL and UPDATE_BENCH_OUT name the file and where to put it");
        return;
    }
    updater::Sha512Stream digest;
    std::uint64_t reported = 0;
    updater::Downloader downloader(digest, [&](const updater::DownloadProgress& progress) {
        reported = progress.wholeSize == 0 ? 0 : progress.total * 100 / progress.wholeSize;
    });
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        auto attempt = downloader.download(address, target, false, updater::AttemptOptions { {10000, 30000, 600000}, std::nullopt });
        if (!attempt.complete || !attempt.wholeLength || digest.hexDigest().empty()) {
            state.SkipWithError("the download did not complete");
            return;
        }
        bytes += *attempt.wholeLength;
    }
    benchmark::DoNotOptimize(reported);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(updaterDownload)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
