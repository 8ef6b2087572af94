// Reading server replies: every search goes on from the last block, so a
// reply with many items costs time in proportion to its length.

#include "server/server_message.h"
#include "text/encoding.h"

#include <benchmark/benchmark.h>

namespace {

// Only the number in the id varies between items, so the reply grows almost evenly with the count:
// 3 items carry P-0, P-1 and P-2.
std::string DownloadReply(int items)
{
    std::string reply = "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n<download-reply>\n"
                        "<result-code>0</result-code>\n<item-list>\n";
    for (int i = 0; i < items; ++i)
        reply += "<item>\n<id>P-" + std::to_string(i) + "</id>\n<name>" + Sjis("表示用の商品名") +
                 "</name>\n<price>1200</price>\n<category>" + Sjis("雑貨") +
                 "</category>\n<stock>42</stock>\n<stock-rep>Y</stock-rep>\n<stock-rep-count>3</stock-rep-count>\n"
                 "<stock-rep-comment>" +
                 Sjis("残りわずか") + "</stock-rep-comment>\n<popup>N</popup>\n</item>\n";
    return reply + "</item-list>\n</download-reply>\n";
}

void BM_ParseDownloadReply(benchmark::State& state)
{
    // Built before the timed loop, so that the measurement covers parsing and not the string
    // building.
    const std::string reply = DownloadReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new message for each pass keeps results of the previous parse out of this one; its
        // construction and destruction are timed too.
        CServerMessage message;
        benchmark::DoNotOptimize(message.ParseDownloadReply(reply));
    }
    // Bytes per second make the sizes comparable: with linear cost the rate stays roughly level
    // from 100 to 10000 items.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_ParseDownloadReply)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ParseUploadResult(benchmark::State& state)
{
    std::string reply =
        "<upload-result>\n<result-code>2</result-code>\n<errmsg>" + Sjis("登録できません") + "</errmsg>\n";
    // With a count of 0 the reply would hold just the overall code and message.
    for (int i = 0; i < state.range(0); ++i)
        reply += "<erritem><id>P-" + std::to_string(i) + "</id><errcode>E01</errcode><errmsg>" + Sjis("価格") +
                 "</errmsg></erritem>\n";
    reply += "</upload-result>\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(CServerMessage::ParseUploadResult(reply));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_ParseUploadResult)->Arg(100)->Arg(10000);

} // namespace
