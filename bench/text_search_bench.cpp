// Searching and replacing in long Shift-JIS text: every search goes on from
// the last hit, so the cost is linear in the text however many hits there are.

#include "text/encoding.h"
#include "text/sjis.h"

#include <benchmark/benchmark.h>

namespace {

std::string LongText(int characters)
{
    const std::string unit = Sjis("表") + "\\" + Sjis("ソ") + "a/";
    std::string text;
    for (int i = 0; i < characters; ++i)
        text += unit;
    return text;
}

void BM_ReplaceAllManyHits(benchmark::State& state)
{
    const std::string text = LongText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sjis::ReplaceAll(text, "\\", "<BR>"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReplaceAllManyHits)->Arg(1000)->Arg(100000)->Arg(1000000);

void BM_FindEveryOccurrence(benchmark::State& state)
{
    const std::string text = LongText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t hits = 0;
        for (std::size_t pos = sjis::Find(text, "a/"); pos != sjis::npos; pos = sjis::Find(text, "a/", pos + 2))
            ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FindEveryOccurrence)->Arg(1000)->Arg(100000)->Arg(1000000);

} // namespace
