// Opening the product list on the in-memory peer with a catalogue of 10,000
// products, and sorting it by each of its columns. The same catalogue on the
// real window is timed by the display test
// CatalogueWindowsTest.TenThousandProductsAreListedAndSortedWithTheirTimesReported.

#include "app/plugin_app.h"
#include "app/product_list_dlg.h"
#include "catalogue/product_file.h"
#include "platform/program_folder.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/memory_peer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kProducts = 10000;

// A program folder holding the product file, made once.
void PrepareProgramFolder()
{
    static const bool ready = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vitrine-bench-list";
        std::filesystem::create_directories(dir);
        SetProgramFolderForTesting(dir.string() + "/");
        const char* const names[] = {"静岡県産 深蒸し煎茶", "宇治抹茶 30g",           "有機ほうじ茶",
                                     "玄米茶 徳用",         "Darjeeling First Flush", "急須 常滑焼"};
        const char* const categories[] = {"日本茶", "紅茶", "茶器", ""};
        CProductList list;
        for (int i = 0; i < kProducts; ++i) {
            CProduct p;
            // Numbers and prices in an order of their own, so that every sort moves rows.
            const int scrambled = (i * 7919) % kProducts;
            p.SetId("TEA-" + std::to_string(scrambled));
            p.SetName(Sjis(names[i % 6]) + " " + std::to_string(i));
            p.SetPrice(std::to_string(100 + (scrambled * 37) % 20000));
            p.SetCategory(Sjis(categories[i % 4]));
            list.AddTail(p);
        }
        return WriteCatalogueFile(GetCatalogueFilePath(), list);
    }();
    (void)ready;
}

// Opening reads the product file (the catalogue is not loaded yet) and fills
// the list, newest product first.
void BM_OpenProductList(benchmark::State& state)
{
    PrepareProgramFolder();
    CMemoryUiPeer peer;
    for (auto _ : state) {
        CPluginApp app;
        int rows = 0;
        peer.ExpectModal(IDD_PRODUCT_LIST, [&](CMemoryDialog& w) {
            rows = static_cast<int>(w.Control(IDC_PRODUCT_LIST_PRODUCTS).rows.size());
            w.Click(IDC_PRODUCT_LIST_EXIT);
        });
        CProductListDlg dlg;
        dlg.DoModal();
        if (rows != kProducts)
            state.SkipWithError("not every product listed");
    }
}
BENCHMARK(BM_OpenProductList)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening again in the same run: the catalogue is in memory already, so
// opening is filling the list.
void BM_ReopenProductList(benchmark::State& state)
{
    PrepareProgramFolder();
    CMemoryUiPeer peer;
    CPluginApp app;
    app.LoadCatalogue(CatalogueLoad::silent);
    for (auto _ : state) {
        peer.ExpectModal(IDD_PRODUCT_LIST, [&](CMemoryDialog& w) { w.Click(IDC_PRODUCT_LIST_EXIT); });
        CProductListDlg dlg;
        dlg.DoModal();
    }
}
BENCHMARK(BM_ReopenProductList)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a column header sorts the whole list (ascending, then
// descending at the next click).
void BM_SortProductList(benchmark::State& state)
{
    PrepareProgramFolder();
    const int column = static_cast<int>(state.range(0));
    CMemoryUiPeer peer;
    CPluginApp app;
    peer.ExpectModal(IDD_PRODUCT_LIST, [&](CMemoryDialog& w) {
        for (auto _ : state)
            w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, column);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    CProductListDlg dlg;
    dlg.DoModal();
}
BENCHMARK(BM_SortProductList)->ArgName("column")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
