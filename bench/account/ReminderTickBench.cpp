// One reminder tick without the network: the unread answer loaded, the five counts compared and the
// notices decided. Counts alternate so every tick has notices to decide.
#include "box/counters/CounterBoard.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

base::ByteSet unreadAnswer(int followers)
{
    return base::toByteSet("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<count>\n <status>3</status>\n <followers>"
        + std::to_string(followers) + "</followers>\n <comments>2</comments>\n <dm>"
        + std::to_string(followers % 3) + "</dm>\n <mentions>1</mentions>\n</count>\n");
}

void BM_ReminderTick(benchmark::State& state)
{
    const base::ByteSet answers[] = {unreadAnswer(5), unreadAnswer(2)};
    box::CounterBoard board;
    std::size_t tick = 0;
    for (auto _ : state) {
        auto record = box::readCounterAnswer(answers[tick++ % 2]);
        auto notices = board.applyReminderRead(*record, true);
        benchmark::DoNotOptimize(notices);
    }
}
BENCHMARK(BM_ReminderTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
