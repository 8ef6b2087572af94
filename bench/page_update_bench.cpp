// Updating a site of 1,000 saved pages (about 50 KB each, 20 product blocks
// each) against a catalogue of 10,000 products and against just the 20
// products the pages show. Compare with a plain copy of the same folder:
// `bench/page_update_copy.sh`.
//
// Every iteration changes the prices, so every block is regenerated and every
// page rewritten (atomically, flushed to the disk).

#include "catalogue/product_list.h"
#include "pagegen/product_html.h"
#include "pageupdate/page_update.h"
#include "platform/program_folder.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "text/encoding.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 1000;
constexpr int kBlocksPerPage = 20;
constexpr int kCatalogue = 10000;
// With 10,000 products and 20 blocks the step is 500, so block k shows product k * 500: 0, 500,
// 1000 and so on up to 9500.
constexpr int kSpread = kCatalogue / kBlocksPerPage; // the shown products lie all over the catalogue

// A fixed folder, so that page_update_copy.sh finds the pages.
const std::string& BenchFolder()
{
    // The lambda runs once, on the first call, so the folder exists before a caller uses the name.
    // The trailing slash lets callers append file names directly.
    static const std::string folder = [] {
        const fs::path dir = fs::temp_directory_path() / "vitrine-bench";
        fs::create_directories(dir);
        return dir.string() + "/";
    }();
    return folder;
}

std::string ProductId(int position)
{
    // Pads to five digits, so 500 becomes TEA-00500. The position must stay below 100,000: with
    // six digits the unsigned subtraction would wrap round to a huge padding length.
    std::string digits = std::to_string(position);
    return "TEA-" + std::string(5 - digits.size(), '0') + digits;
}

CProduct MakeTea(int position)
{
    CProduct p;
    p.SetId(ProductId(position));
    p.SetName(Sjis("静岡県産 一番摘み 深蒸し煎茶 100g"));
    p.SetPrice("1280");
    p.SetRate("5");
    p.SetCategory(Sjis("日本茶"));
    p.SetMemo(Sjis("香り高い一番茶を丁寧に仕上げました。\r\nお湯の温度は70度が目安です。"));
    p.SetImage(BenchFolder() + "pictures/tea.jpg");
    return p;
}

// Builds one page as Shift-JIS text. All pages show the same 20 products and differ only in their
// title. The name, memo and price between the markers are placeholders that differ from what
// MakeTea sets, so a first update has something to replace in every block.
std::string PageText(int page)
{
    const std::string filler =
        Sjis("<p>当店のお茶は、静岡の契約農家から直接仕入れています。季節ごとの新茶もどうぞ。</p>\n");
    std::string text = "<html><head><title>" + std::to_string(page) + "</title></head><body>\n";
    for (int k = 0; k < kBlocksPerPage; ++k) {
        for (int f = 0; f < 14; ++f)
            text += filler;
        // The id must come from the same k * kSpread as in Catalogue; otherwise the small
        // catalogue would lack products that the pages show.
        const std::string id = ProductId(k * kSpread);
        text +=
            "<!-- PRODUCTID:" + id +
            " -->\n<form method=\"post\" action=\"http://cart.example/shop/cart.cgi\">"
            "<!--HIDDENDATA--><input type=\"hidden\" name=\"ITM\" value=\"" +
            id +
            "\">\n<!--/HIDDENDATA-->"
            "<table><tr><td><img src=\"img/tea.jpg\" width=\"120\"></td><td><b><!--VIEWNAM-->old<!--/VIEWNAM--></b><br>"
            "<!--VIEWPRC-->0<!--/VIEWPRC-->" +
            Sjis("円") +
            "<!--VIEWTAX--><!--/VIEWTAX--><br>"
            "<!--VIEWMEMO-->old<!--/VIEWMEMO--></td></tr></table><input type=\"submit\"></form>\n"
            "<!-- /PRODUCTID:" +
            id + " -->\n";
    }
    return text + "</body></html>\n";
}

const std::vector<std::string>& Pages()
{
    // Runs once per process and deletes the pages of an earlier run first, so that the first
    // benchmark starts from the placeholder text. Later benchmarks in the same process get the
    // pages as the previous one left them.
    static const std::vector<std::string> paths = [] {
        fs::create_directories(BenchFolder() + "pictures");
        std::ofstream(BenchFolder() + "pictures/tea.jpg", std::ios::binary) << std::string(30000, 'J');
        const std::string site = BenchFolder() + "pages/";
        fs::remove_all(site);
        fs::create_directories(site + "img");
        std::vector<std::string> list;
        for (int i = 0; i < kPages; ++i) {
            list.push_back(site + "page" + std::to_string(i) + ".html");
            // The temporary stream closes at the end of the statement, so the page is completely
            // written before anything updates it.
            std::ofstream(list.back(), std::ios::binary) << PageText(i);
        }
        return list;
    }();
    return paths;
}

CProductList Catalogue(int size)
{
    CProductList catalogue;
    // The full size gives positions 0 to 9999. The small size of 20 gives 0, 500, ... 9500,
    // exactly the products the pages show, so both catalogues cause the same block updates and
    // differ only in the products to pass over.
    for (int i = 0; i < size; ++i)
        catalogue.AddTail(MakeTea(size == kCatalogue ? i : i * kSpread));
    return catalogue;
}

void SetPrices(CProductList& catalogue, int price)
{
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        // The change is made on a copy, so it reaches the catalogue only through SetAt.
        CProduct p = catalogue.GetAt(i);
        p.SetPrice(std::to_string(price));
        p.SetPageUpdatePending(1);
        catalogue.SetAt(i, p);
    }
}

void RunSite(benchmark::State& state, CataloguePass pass)
{
    // Building the site happens here, ahead of the timed loop. The program folder is set before
    // the context is created, because the settings are read from there.
    const std::vector<std::string>& pages = Pages();
    SetProgramFolderForTesting(BenchFolder());
    CStandaloneRunContext context;
    // Fixed here so that the result does not depend on a profile that happens to lie in the
    // folder.
    context.GetSettings()->SetStock(0);
    context.GetSettings()->SetTaxCalc(TaxRounding::halfUp);
    CProductList catalogue = Catalogue(static_cast<int>(state.range(0)));
    // Raised before use, so the three iterations write 1001, 1002 and 1003. The next run starts
    // again at 1001 while the pages still hold 1003, so its first pass also finds changed prices.
    // With a single iteration per run, the second run would meet the price already on the pages.
    int price = 1000;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // Repricing up to 10,000 products is preparation and is kept out of the measured time.
        state.PauseTiming();
        SetPrices(catalogue, ++price);
        state.ResumeTiming();
        for (const std::string& page : pages) {
            std::string log;
            if (!UpdatePageFileWith(page, catalogue, *context.GetSettings(), log, pass))
                state.SkipWithError("a page failed");
            bytes += static_cast<std::int64_t>(fs::file_size(page));
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kPages), benchmark::Counter::kIsRate);
}

void BM_UpdateSite(benchmark::State& state)
{
    RunSite(state, UpdateBlocksOfProductsInPage);
}
// Real time is used because waiting for the disk flush takes no processor time. The fixed count of
// three keeps a run at 3,000 page rewrites.
BENCHMARK(BM_UpdateSite)
    ->Arg(kCatalogue)
    ->Arg(kBlocksPerPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// One page in memory, to show what the plain visit of every product costs;
// also the same page saved in UTF-8, to show what writing into another
// encoding costs.
void RunOnePage(benchmark::State& state, CataloguePass pass, bool utf8 = false)
{
    SetProgramFolderForTesting(BenchFolder());
    CStandaloneRunContext context;
    context.GetSettings()->SetStock(0);
    context.GetSettings()->SetTaxCalc(TaxRounding::halfUp);
    CProductList catalogue = Catalogue(static_cast<int>(state.range(0)));
    // The page text is made in memory and not read from page0.html, which an earlier site
    // benchmark may already have updated.
    const std::string text = utf8 ? sjis::ToUtf8("<meta charset=\"utf-8\">" + PageText(0)) : PageText(0);
    const std::string pagePath = BenchFolder() + "pages/page0.html";
    // Called only for its effect: it creates the site folder and the picture that the paths refer
    // to.
    Pages();
    for (auto _ : state) {
        // A fresh copy gives every iteration the same outdated blocks, whatever the pass did to
        // the last one. The copy is part of the measured time.
        std::string page = text;
        std::string log;
        benchmark::DoNotOptimize(pass(page, catalogue, *context.GetSettings(), log, pagePath, ""));
    }
}

void BM_OnePageProductsInPage(benchmark::State& state)
{
    RunOnePage(state, UpdateBlocksOfProductsInPage);
}
BENCHMARK(BM_OnePageProductsInPage)->Arg(kCatalogue)->Arg(kBlocksPerPage)->Unit(benchmark::kMicrosecond);

void BM_OnePageProductsInPageUtf8(benchmark::State& state)
{
    RunOnePage(state, UpdateBlocksOfProductsInPage, /*utf8=*/true);
}
BENCHMARK(BM_OnePageProductsInPageUtf8)->Arg(kCatalogue)->Arg(kBlocksPerPage)->Unit(benchmark::kMicrosecond);

void BM_OnePageEveryProduct(benchmark::State& state)
{
    RunOnePage(state, UpdateBlocksOfEveryProduct);
}
// Takes the same two catalogue sizes as BM_OnePageProductsInPage, so the results can be compared
// pair by pair. At 10,000 products, 9,980 have no block on the page.
BENCHMARK(BM_OnePageEveryProduct)->Arg(kCatalogue)->Arg(kBlocksPerPage)->Unit(benchmark::kMicrosecond);

} // namespace
