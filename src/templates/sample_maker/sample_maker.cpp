// Makes the finished sample page of a shipped template at build time: the
// page layout filled with sample products in the product layout, exactly as
// the program composes it, inside a page frame. Sources are UTF-8; the page
// written is Shift-JIS like every shipped template file.
//
// vitrine_template_sample FRAME PAGE_LAYOUT PRODUCT_LAYOUT COUNT IMAGE_FOLDER OUT TITLE LEAD

#include "pagegen/block_filler.h"
#include "pagegen/page_composer.h"
#include "pagegen/product_html.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SampleProduct {
    const char* id;
    const char* name; // UTF-8
    const char* price;
    const char* rate;
    const char* memo; // UTF-8
    const char* picture;
};

const SampleProduct kProducts[] = {
    {"T-101", "静岡煎茶「若葉」 100g", "1000", "",
     "牧之原の一番茶だけを使った深蒸し煎茶。\nまろやかな甘みと澄んだ緑色。", "sencha.svg"},
    {"T-102", "宇治抹茶 30g缶", "1500", "", "石臼挽きの濃茶用。お菓子作りにも。", "matcha.svg"},
    {"T-103", "玄米茶 200g", "600", "5", "香ばしく炒った国産玄米をたっぷり。", "genmaicha.svg"},
    {"T-104", "ほうじ茶ティーバッグ 20包", "480", "", "水出しでもおいしい、軽やかな焙煎。", "houjicha.svg"},
    {"T-105", "和紅茶「べにふうき」 50g", "980", "", "渋みが少なく、ミルクにもよく合います。", "koucha.svg"},
    {"T-106", "有田焼 湯呑み 藍彩", "2400", "", "手描きの藍の文様。電子レンジ可。", "yunomi.svg"},
};

std::optional<std::string> ReadUtf8AsSjis(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return sjis::FromUtf8(utf8);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 9) {
        std::cerr
            << "usage: vitrine_template_sample FRAME PAGE_LAYOUT PRODUCT_LAYOUT COUNT IMAGE_FOLDER OUT TITLE LEAD\n";
        return 2;
    }
    const std::optional<std::string> frame = ReadUtf8AsSjis(argv[1]);
    const std::optional<std::string> pageLayout = ReadUtf8AsSjis(argv[2]);
    const std::optional<std::string> productLayout = ReadUtf8AsSjis(argv[3]);
    const std::optional<std::string> title = sjis::FromUtf8(argv[7]);
    const std::optional<std::string> lead = sjis::FromUtf8(argv[8]);
    if (!frame || !pageLayout || !productLayout || !title || !lead) {
        std::cerr << "vitrine_template_sample: a source cannot be read or written in Shift-JIS\n";
        return 1;
    }
    const int count = std::atoi(argv[4]);
    const std::string imageFolder = argv[5];

    // Sample pages order nothing: no cart address is configured, and the
    // empty form actions are pointed back at the sample page itself.
    CPluginSettings settings;
    settings.SetTaxCalc(TaxRounding::halfUp);
    const int stock = 0;

    std::string page;
    CPageComposer composer(*pageLayout, page);
    for (int i = 0; i < count; ++i) {
        const SampleProduct& s = kProducts[static_cast<std::size_t>(i) % std::size(kProducts)];
        CProduct product;
        product.SetId(s.id);
        product.SetName(Sjis(s.name));
        product.SetPrice(s.price);
        product.SetRate(s.rate);
        product.SetMemo(Sjis(s.memo));
        product.SetImage(imageFolder + s.picture);
        composer.Place(FillProductLayout(*productLayout, product, stock, settings));
    }
    page = CProductHtml().RemoveItemSections(page);
    page = sjis::ReplaceAll(page, "action=\"\"", "action=\"#\"");

    std::string out = sjis::ReplaceAll(*frame, "%TITLE%", *title);
    out = sjis::ReplaceAll(out, "%LEAD%", *lead);
    out = sjis::ReplaceAll(out, "%SAMPLE%", page);
    // The phone view is the same page in a frame of a phone's width. A frame
    // never shows the page it stands in, so it asks for the page under
    // another address; the frame inside the frame is then left empty.
    out = sjis::ReplaceAll(out, "%PHONE%", std::filesystem::path(argv[6]).filename().string() + "?phone");

    std::ofstream file(argv[6], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::cerr << "vitrine_template_sample: cannot write " << argv[6] << "\n";
        return 1;
    }
    return 0;
}
