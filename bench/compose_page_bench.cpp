// Composing one page of 10,000 products from the shipped layouts, beside the
// time to copy the same number of output bytes. Composition should stay
// within a small factor of the copy: finding the next free item section must
// not search the page again from its start for every product.

#include "catalogue/product_list.h"
#include "pagegen/product_html.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "settings/standalone_context.h"
#include "text/encoding.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kProducts = 10000;

// The shipped layout, from its UTF-8 source in the tree.
std::string ShippedLayout(const std::string& relative)
{
    const fs::path source = fs::path(__FILE__).parent_path() / ".." / "src" / "templates" / "shipped" / relative;
    std::ifstream in(source, std::ios::binary);
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Sjis(utf8);
}

struct Shop {
    Shop()
    {
        const fs::path dir = fs::temp_directory_path() / "vitrine-compose-bench";
        fs::create_directories(dir);
        SetProgramFolderForTesting(dir.string());
        WriteProfileInt("Tessera", "Stock", 0);
        WriteProfileInt("Tessera", "TAXCALC", 2);
        WriteProfileString("Tessera", "Account", "1");
        WriteProfileString("Tessera", "DomainName", "myshop");
        for (int i = 0; i < kProducts; ++i) {
            CProduct p;
            p.SetId("T-" + std::to_string(10000 + i));
            p.SetName(Sjis("静岡煎茶「若葉」 100g No.") + std::to_string(i));
            p.SetPrice(std::to_string(500 + i % 2000));
            p.SetRate(i % 3 ? "" : "5");
            p.SetCategory(Sjis("緑茶"));
            p.SetMemo(Sjis("牧之原の一番茶だけを使った深蒸し煎茶。\nまろやかな甘みと澄んだ緑色。"));
            p.SetImage("C:\\shop\\pictures\\tea" + std::to_string(i) + ".jpg");
            products.AddTail(p);
        }
    }
    CStandaloneRunContext context;
    CProductList products;
};

Shop& TheShop()
{
    static Shop shop;
    return shop;
}

void Compose(benchmark::State& state, const char* pageLayout, const char* productLayout)
{
    Shop& shop = TheShop();
    const std::string page = ShippedLayout(pageLayout);
    const std::string product = ShippedLayout(productLayout);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string composed = CProductHtml().ComposePage(page, product, shop.products, *shop.context.GetSettings());
        bytes = composed.size();
        benchmark::DoNotOptimize(composed.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ComposeGrid3Cards(benchmark::State& state)
{
    Compose(state, "page/grid3.html", "product/card_item.html");
}
BENCHMARK(BM_ComposeGrid3Cards)->Unit(benchmark::kMillisecond);

void BM_ComposeListRows(benchmark::State& state)
{
    Compose(state, "page/list.html", "product/list_item.html");
}
BENCHMARK(BM_ComposeListRows)->Unit(benchmark::kMillisecond);

// Copying as many bytes as the grid page holds, into a fresh buffer each time
// as composition does.
void BM_CopyOutputBytes(benchmark::State& state)
{
    Shop& shop = TheShop();
    const std::string source =
        CProductHtml().ComposePage(ShippedLayout("page/grid3.html"), ShippedLayout("product/card_item.html"),
                                   shop.products, *shop.context.GetSettings());
    for (auto _ : state) {
        std::string copy(source.size(), '\0');
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
    state.counters["output_MB"] = static_cast<double>(source.size()) / 1e6;
}
BENCHMARK(BM_CopyOutputBytes)->Unit(benchmark::kMillisecond);

// One product after another on the grid page: the cost per product must not
// grow with the products already placed.
void BM_ComposeGrid3CardsScaling(benchmark::State& state)
{
    Shop& shop = TheShop();
    CProductList some;
    for (int i = 0; i < state.range(0); ++i)
        some.AddTail(shop.products.Peek(i));
    const std::string page = ShippedLayout("page/grid3.html");
    const std::string product = ShippedLayout("product/card_item.html");
    for (auto _ : state)
        benchmark::DoNotOptimize(CProductHtml().ComposePage(page, product, some, *shop.context.GetSettings()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComposeGrid3CardsScaling)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
