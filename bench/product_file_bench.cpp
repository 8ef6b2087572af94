// Saving and loading a catalogue of 100,000 products (about 127 MB).
// Compare with a plain copy of the same file: `bench/product_file_copy.sh`.

#include "catalogue/product_file.h"
#include "platform/message_box.h"
#include "text/encoding.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kProducts = 100000;

// A fixed folder, reused by every run, so that product_file_copy.sh finds the
// file the benchmark wrote.
const std::string& BenchFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vitrine-bench";
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }();
    return folder;
}

const CProductList& Catalogue()
{
    // Built once on first use and shared by both benchmarks, since constructing 100,000 products
    // is costly.
    static const CProductList catalogue = [] {
        CProductList list;
        // Name and memo are the same for all products, so they are converted once, outside the
        // loop.
        const std::string name = Sjis("静岡県産 一番摘み 深蒸し煎茶 100g");
        const std::string memo = Sjis("香り高い一番茶を丁寧に仕上げました。\r\nお湯の温度は70度が目安です。");
        for (int i = 0; i < kProducts; ++i) {
            CProduct p;
            p.SetId("TEA-" + std::to_string(i));
            p.SetName(name);
            p.SetPrice("1280");
            p.SetCategory(Sjis("日本茶"));
            p.SetMemo(memo);
            p.SetImage("/home/shop/pictures/tea-" + std::to_string(i) + ".jpg");
            // Odd positions get managed stock, so the file holds both kinds of record.
            p.SetStockManaged(i % 2);
            p.SetStock("25");
            list.AddTail(p);
        }
        return list;
    }();
    return catalogue;
}

void BM_SaveCatalogue(benchmark::State& state)
{
    // The load benchmark uses the same path, and every iteration replaces the file. The last one
    // stays for the copy script.
    const std::string path = BenchFolder() + "product.dat";
    for (auto _ : state) {
        if (!WriteCatalogueFile(path, Catalogue()))
            state.SkipWithError("save failed");
    }
    // The byte count is calculated as records times the fixed record size, without asking the file
    // system.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kProducts * ProductFileRecord::kSize));
}
// Real time includes the wait for the disk flush, which processor time would leave out.
BENCHMARK(BM_SaveCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadCatalogue(benchmark::State& state)
{
    const std::string path = BenchFolder() + "product.dat";
    // Writing the file first, outside the timed loop, lets this benchmark run alone when the save
    // benchmark is filtered out.
    WriteCatalogueFile(path, Catalogue());
    for (auto _ : state) {
        std::unique_ptr<CProductList> list = ReadCatalogueFile(path);
        // The null test must come first, as a failed read yields no list to count. The count then
        // catches a load that returned fewer products than were saved.
        if (!list || list->GetCount() != kProducts)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kProducts * ProductFileRecord::kSize));
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
