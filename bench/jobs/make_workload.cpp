// Builds the data that bench/compare.sh and bench/scale.sh time the program
// and its peers on, as a shop has it: every product has a picture of its own,
// and every page shows other products.
//
//     make_workload FOLDER TEMPLATE_FOLDER
//     make_workload --server-url PROGRAM_FOLDER URL
//
// FOLDER/program/            a program folder: the shop's settings, and no
//                            product.dat yet
// FOLDER/catalogue-100k.dat  100,000 products (127 MB)
// FOLDER/catalogue-1k.dat, catalogue-l10k.dat  the first 1,000 and 10,000 of them
// FOLDER/catalogue-10k.dat   10,000 teas, the catalogue of the sites and of the page
// FOLDER/pictures/           the teas' pictures, one each (tea00000.jpg ...)
// FOLDER/site-bN/            pages of N blocks each, 20,000 blocks in all
//                            (N = 1, 20, 200, 1000), and site-b10000/ one page
//                            of 10,000 blocks. Page j shows the teas
//                            (j*N + k) * 7919 mod 10,000, so each tea stands on
//                            two pages (one on site-b10000) and no two pages
//                            show the same teas. The blocks are composed from
//                            the shipped layouts with older names and prices
//                            than the catalogue's, and a relative picture
//                            source, as the editor saves them; img/ holds
//                            every tea's picture, as a published site does.
// FOLDER/site-pN/            N pages of 2 blocks each (N = 100, 1000, 10000)
// FOLDER/compose/            the page and product layouts (from TEMPLATE_FOLDER,
//                            the shipped set in Shift-JIS), and for the
//                            Handlebars peer products.json (the 10,000 teas)
//                            and texts.json (the fixed texts of a block), each
//                            byte as one character
//
// The second form points the program folder's settings at the stand-in cart
// server, with the server's product management on.

#include "job_common.h"

#include "catalogue/product_file.h"
#include "pagegen/product_html.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kTeas = 10000;
constexpr int kSiteBlocks = 20000;
constexpr int kStride = 7919; // prime to kTeas: consecutive blocks show teas far apart
constexpr int kLargeCatalogue = 100000;

std::string Digits(int value, int width)
{
    std::string digits = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

std::string TeaId(int position)
{
    return "TEA-" + Digits(position, 5);
}

std::string PictureName(int position)
{
    return "tea" + Digits(position, 5) + ".jpg";
}

CProduct MakeTea(int position, const std::string& picture)
{
    CProduct p;
    p.SetId(TeaId(position));
    p.SetName(Sjis("静岡県産 一番摘み 深蒸し煎茶 100g No.") + std::to_string(position));
    p.SetPrice(std::to_string(1000 + position % 900));
    p.SetRate(position % 3 ? "" : "5");
    p.SetStock(std::to_string(position % 40));
    p.SetStockManaged(position % 2);
    p.SetCategory(Sjis("日本茶"));
    p.SetMemo(Sjis("香り高い一番茶を丁寧に仕上げました。\r\nお湯の温度は70度が目安です。"));
    p.SetImage(picture);
    return p;
}

// The same tea as it was when its blocks were composed: another name and
// price, and the picture under the site's img/ folder.
CProduct MakeOldTea(int position)
{
    CProduct p = MakeTea(position, "img/" + PictureName(position));
    p.SetName(Sjis("旧商品名 No.") + std::to_string(position));
    p.SetPrice("900");
    return p;
}

CProduct MakeLargeCatalogueProduct(int position)
{
    CProduct p;
    p.SetId("P-" + std::to_string(100000 + position));
    p.SetName(Sjis("手織りの麻のれん 藍染め 幅85cm 丈150cm 品番") + std::to_string(position));
    p.SetPrice(std::to_string(1500 + position % 8000));
    p.SetTax(position % 4 ? "" : std::to_string(75 + position % 400));
    p.SetRate(position % 5 ? "3" : "");
    p.SetStock(std::to_string(position % 500));
    p.SetStockManaged(position % 2);
    p.SetStockRep(position % 2);
    p.SetStockRepCount("5");
    p.SetStockRepComment(Sjis("在庫が残りわずかです"));
    p.SetCategory(Sjis("インテリア雑貨"));
    p.SetMemo(Sjis("職人が一枚ずつ手で織り上げた麻ののれんです。\r\n天然藍で染めているため、色の濃さが一枚ごとに少しず"
                   "つ異なります。"));
    p.SetImage("C:\\shop\\pictures\\noren" + std::to_string(position % 300) + ".jpg");
    p.SetExpoint(position % 7 ? "" : "300");
    return p;
}

void WriteCatalogue(const std::string& path, const CProductList& catalogue)
{
    CFile out;
    if (!out.Open(path, CFile::modeWrite | CFile::modeCreate))
        bench::Fail("cannot create " + path);
    WriteProductRecords(out, catalogue);
    out.Close();
}

struct Layouts {
    std::string page;
    std::string product;
};

// A site of `pages` pages of `blocksPerPage` blocks each, with every tea's
// picture in its img/ folder.
void WriteSite(const std::string& folder, int pages, int blocksPerPage, const Layouts& layouts,
               const CPluginSettings& settings, const std::string& pictures)
{
    fs::create_directories(folder + "/img");
    for (int i = 0; i < kTeas; ++i)
        fs::copy_file(pictures + PictureName(i), folder + "/img/" + PictureName(i),
                      fs::copy_options::overwrite_existing);
    for (int page = 0; page < pages; ++page) {
        CProductList shown;
        for (int k = 0; k < blocksPerPage; ++k) {
            const long long block = static_cast<long long>(page) * blocksPerPage + k;
            shown.AddTail(MakeOldTea(static_cast<int>(block * kStride % kTeas)));
        }
        const std::string text = "<html><head><title>" + std::to_string(page) + "</title></head><body>\n" +
                                 CProductHtml().ComposePage(layouts.page, layouts.product, shown, settings) +
                                 "</body></html>\n";
        bench::WriteFileOrDie(folder + "/page" + Digits(page, 5) + ".html", text);
    }
}

// A JSON string whose characters are the text's bytes (U+0000 to U+00FF), so
// that a script reading it as Latin-1 gets the Shift-JIS bytes back.
void AppendJsonBytes(std::string& out, const std::string& bytes)
{
    out += '"';
    for (const unsigned char c : bytes) {
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

std::string ProductsJson(const CProductList& products)
{
    std::string out = "[\n";
    for (int i = 0; i < products.GetCount(); ++i) {
        CProduct p = products.GetAt(i);
        const std::pair<const char*, std::string> fields[] = {
            {"id", p.GetId()},     {"name", p.GetName()},         {"price", p.GetPrice()}, {"tax", p.GetTax()},
            {"rate", p.GetRate()}, {"category", p.GetCategory()}, {"memo", p.GetMemo()},   {"image", p.GetImage()},
        };
        out += i == 0 ? "{" : ",\n{";
        bool first = true;
        for (const auto& [name, value] : fields) {
            out += first ? "\"" : ",\"";
            first = false;
            out += name;
            out += "\":";
            AppendJsonBytes(out, value);
        }
        out += "}";
    }
    return out + "\n]\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--server-url") {
        bench::UseProgramFolder(fs::absolute(argv[2]).string() + "/");
        CPluginSettings settings;
        settings.Load();
        settings.SetStock(1);
        settings.Save();
        if (!WriteProfileString("Server", "PallasURL", argv[3]))
            bench::Fail("cannot write the profile");
        return 0;
    }
    if (argc != 3)
        bench::Fail("usage: make_workload FOLDER TEMPLATE_FOLDER | make_workload --server-url PROGRAM_FOLDER URL");
    const std::string root = fs::absolute(argv[1]).string() + "/";
    const std::string templates = fs::absolute(argv[2]).string() + "/";
    for (const char* sub : {"program", "pictures", "compose"})
        fs::create_directories(root + sub);

    bench::UseProgramFolder(root + "program");
    CPluginSettings settings;
    settings.Load();
    settings.SetCartService(CartService::pallas);
    settings.SetUserID("shop01");
    settings.SetPassword("secret");
    settings.SetDomainName("myshop");
    settings.SetStock(0);
    settings.SetTaxCalc(TaxRounding::halfUp);
    settings.Save();

    // Pictures of a few kilobytes, each of its own bytes: what the update
    // does with a picture does not depend on its size.
    const std::string pictures = root + "pictures/";
    CProductList teas;
    for (int i = 0; i < kTeas; ++i) {
        bench::WriteFileOrDie(pictures + PictureName(i), std::string(2000 + i % 1000, static_cast<char>('A' + i % 26)));
        teas.AddTail(MakeTea(i, pictures + PictureName(i)));
    }
    WriteCatalogue(root + "catalogue-10k.dat", teas);
    CProductList large;
    for (int i = 0; i < kLargeCatalogue; ++i) {
        large.AddTail(MakeLargeCatalogueProduct(i));
        if (i + 1 == 1000)
            WriteCatalogue(root + "catalogue-1k.dat", large);
        if (i + 1 == 10000)
            WriteCatalogue(root + "catalogue-l10k.dat", large);
    }
    WriteCatalogue(root + "catalogue-100k.dat", large);

    fs::copy_file(templates + "page/grid3.html", root + "compose/page.html", fs::copy_options::overwrite_existing);
    fs::copy_file(templates + "product/card_item.html", root + "compose/product.html",
                  fs::copy_options::overwrite_existing);
    const Layouts layouts{ReadWholeFile(root + "compose/page.html"), ReadWholeFile(root + "compose/product.html")};
    for (const int blocksPerPage : {1, 20, 200, 1000})
        WriteSite(root + "site-b" + std::to_string(blocksPerPage), kSiteBlocks / blocksPerPage, blocksPerPage, layouts,
                  settings, pictures);
    WriteSite(root + "site-b10000", 1, kTeas, layouts, settings, pictures);
    for (const int pages : {100, 1000, 10000})
        WriteSite(root + "site-p" + std::to_string(pages), pages, 2, layouts, settings, pictures);

    bench::WriteFileOrDie(root + "compose/products.json", ProductsJson(teas));
    std::string texts = "{\"taxOpen\":";
    AppendJsonBytes(texts, Sjis(" (内税"));
    texts += ",\"taxClose\":";
    AppendJsonBytes(texts, Sjis("円)"));
    texts += ",\"rateOpen\":";
    AppendJsonBytes(texts, Sjis("<BR>ポイント還元率:"));
    texts += ",\"cartUrl\":";
    AppendJsonBytes(texts, "http://cart.pallas.example/myshop/cart.cgi");
    bench::WriteFileOrDie(root + "compose/texts.json", texts + "}\n");
    return 0;
}
