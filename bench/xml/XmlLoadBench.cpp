// Our loader (encoding conversion included) against pugixml on the same UTF-8 documents.
#include "bench/xml/BenchDocuments.h"
#include "xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <ctime>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using namespace xml::bench;

const std::string& document(std::size_t bytes)
{
    static const std::string account = accountAnswer();
    static const std::string oneMegabyte = timelineAnswer(1 << 20);
    static const std::string tenMegabytes = timelineAnswer(10 << 20);
    return bytes == 0 ? account : bytes == (1 << 20) ? oneMegabyte : tenMegabytes;
}

void ourLoad(benchmark::State& state)
{
    const base::ByteSet data = base::toByteSet(document(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        xml::XmlDocument loaded;
        benchmark::DoNotOptimize(loaded.load(data));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void pugixmlLoad(benchmark::State& state)
{
    const std::string& data = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document loaded;
        benchmark::DoNotOptimize(loaded.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// The sign-in path: load the account answer, then read the eighteen fields.
void ourAccountLookups(benchmark::State& state)
{
    const base::ByteSet data = base::toByteSet(accountAnswer());
    for (auto _ : state) {
        xml::XmlDocument loaded;
        loaded.load(data);
        base::Text value;
        for (const char* path : kAccountPaths)
            benchmark::DoNotOptimize(loaded.valueAt(path, value));
    }
}

void pugixmlAccountLookups(benchmark::State& state)
{
    const std::string data = accountAnswer();
    std::vector<std::string> fields; // "user/id/" -> "id"
    for (const char* path : kAccountPaths) {
        std::string_view field = std::strchr(path, '/') + 1;
        fields.emplace_back(field.substr(0, field.size() - 1));
    }
    for (auto _ : state) {
        pugi::xml_document loaded;
        loaded.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
        for (const std::string& field : fields)
            benchmark::DoNotOptimize(loaded.child("user").child(field.c_str()).child_value());
    }
}

// Processor time of one call of `load`, in milliseconds.
template <typename Load>
double cpuMilliseconds(Load&& load)
{
    std::clock_t start = std::clock();
    load();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// One round of the goal comparisons: a 10 MB load each by ours and by pugixml, then ten 1 MB
// loads each by ours and by pugixml, taking turns. On a shared machine the neighbours' load drifts from second to
// second; loads compared within one round meet the same conditions, and each round (one
// repetition) gives its own ratios, of which the run script takes the median.
void goalRound(benchmark::State& state)
{
    const base::ByteSet ourTen = base::toByteSet(document(10 << 20));
    const base::ByteSet ourOne = base::toByteSet(document(1 << 20));
    const std::string& peerOne = document(1 << 20);
    const std::string& peerTen = document(10 << 20);
    constexpr int kOneMegabyteLoads = 10;
    for (auto _ : state) {
        double ten = cpuMilliseconds([&] {
            xml::XmlDocument loaded;
            benchmark::DoNotOptimize(loaded.load(ourTen));
        });
        double peerTenMs = cpuMilliseconds([&] {
            pugi::xml_document loaded;
            benchmark::DoNotOptimize(loaded.load_buffer(peerTen.data(), peerTen.size(), pugi::parse_default, pugi::encoding_utf8));
        });
        double one = 0;
        double peer = 0;
        for (int i = 0; i < kOneMegabyteLoads; ++i) {
            one += cpuMilliseconds([&] {
                xml::XmlDocument loaded;
                benchmark::DoNotOptimize(loaded.load(ourOne));
            });
            peer += cpuMilliseconds([&] {
                pugi::xml_document loaded;
                benchmark::DoNotOptimize(loaded.load_buffer(peerOne.data(), peerOne.size(), pugi::parse_default, pugi::encoding_utf8));
            });
        }
        state.counters["ours_1MB_ms"] = one / kOneMegabyteLoads;
        state.counters["pugixml_1MB_ms"] = peer / kOneMegabyteLoads;
        state.counters["ours_10MB_ms"] = ten;
        state.counters["ours_vs_pugixml_1MB"] = one / peer;
        state.counters["pugixml_10MB_ms"] = peerTenMs;
        state.counters["ours_vs_pugixml_10MB"] = ten / peerTenMs;
    }
}

// First, while the allocator holds no memory from the other runs: after pugixml's 10 MB loads
// the rounds' 10 MB loads met memory returned to the system and paid its page faults anew.
BENCHMARK(goalRound)->Name("xml/goal_round")->Iterations(1)->Repetitions(61)->Unit(benchmark::kMillisecond);
BENCHMARK(ourAccountLookups)->Name("xml/account_lookups/ours");
BENCHMARK(pugixmlAccountLookups)->Name("xml/account_lookups/pugixml");
BENCHMARK(ourLoad)->Name("xml/load/ours")->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(pugixmlLoad)->Name("xml/load/pugixml")->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
