// Builds the data that bench/compare.sh times the jobs and their peers on:
//
//     make_workload FOLDER TEMPLATE_FOLDER
//
// FOLDER/program/          the program folder: a profile with the shop's settings
// FOLDER/catalogue-100k.dat  100,000 products (127 MB)
// FOLDER/catalogue-10k.dat   10,000 teas, the catalogue of the site and of the page
// FOLDER/catalogue-20.dat    the 20 teas that the site's pages show
// FOLDER/site/             1,000 pages of about 50 KB with 20 product blocks each,
//                          holding older values than the catalogues, and img/tea.jpg
// FOLDER/pictures/tea.jpg  the teas' picture
// FOLDER/compose/          the page and product layouts (from TEMPLATE_FOLDER, the
//                          shipped set in Shift-JIS), and for the Handlebars peer
//                          products.json (the 10,000 teas) and texts.json (the
//                          fixed texts of a block), each byte as one character

#include "job_common.h"

#include "catalogue/product_file.h"
#include "platform/file.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 1000;
constexpr int kBlocksPerPage = 20;
constexpr int kTeas = 10000;
constexpr int kSpread = kTeas / kBlocksPerPage; // the shown teas lie all over the catalogue
constexpr int kLargeCatalogue = 100000;

std::string TeaId(int position)
{
    std::string digits = std::to_string(position);
    return "TEA-" + std::string(5 - digits.size(), '0') + digits;
}

CProduct MakeTea(int position, const std::string& picture)
{
    CProduct p;
    p.SetId(TeaId(position));
    p.SetName(Sjis("静岡県産 一番摘み 深蒸し煎茶 100g No.") + std::to_string(position));
    p.SetPrice(std::to_string(1000 + position % 900));
    p.SetRate(position % 3 ? "" : "5");
    p.SetCategory(Sjis("日本茶"));
    p.SetMemo(Sjis("香り高い一番茶を丁寧に仕上げました。\r\nお湯の温度は70度が目安です。"));
    p.SetImage(picture);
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
    p.SetMemo(Sjis("職人が一枚ずつ手で織り上げた麻ののれんです。\r\n天然藍で染めているため、色の濃さが一枚ごとに少しずつ異なります。"));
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

// One saved page: text around 20 blocks of an older generation, whose
// sections hold other values than the catalogue's.
std::string PageText(int page)
{
    const std::string filler =
        Sjis("<p>当店のお茶は、静岡の契約農家から直接仕入れています。季節ごとの新茶もどうぞ。</p>\n");
    std::string text = "<html><head><title>" + std::to_string(page) + "</title></head><body>\n";
    for (int k = 0; k < kBlocksPerPage; ++k) {
        for (int f = 0; f < 24; ++f)
            text += filler;
        const std::string id = TeaId(k * kSpread);
        text += "<!-- PRODUCTID:" + id + " -->\n<form method=\"post\" action=\"https://cart.example/myshop/cart.cgi\">"
                "<!--HIDDENDATA--><input type=\"hidden\" name=\"ITM\" value=\"" + id + "\">\n<!--/HIDDENDATA-->"
                "<table><tr><td><img src=\"img/tea.jpg\" width=\"120\"></td><td><b><!--VIEWNAM-->" +
                Sjis("旧商品名") + "<!--/VIEWNAM--></b><br><!--VIEWPRC-->900<!--/VIEWPRC-->" + Sjis("円") +
                "<!--VIEWTAX--><!--/VIEWTAX--><br><!--VIEWMEMO-->" + Sjis("旧説明") +
                "<!--/VIEWMEMO--></td></tr></table><input type=\"submit\"></form>\n<!-- /PRODUCTID:" + id + " -->\n";
    }
    return text + "</body></html>\n";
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
    if (argc != 3)
        bench::Fail("usage: make_workload FOLDER TEMPLATE_FOLDER");
    const std::string root = fs::absolute(argv[1]).string() + "/";
    const std::string templates = fs::absolute(argv[2]).string() + "/";
    for (const char* sub : {"program", "site/img", "pictures", "compose"})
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

    const std::string picture = root + "pictures/tea.jpg";
    bench::WriteFileOrDie(picture, std::string(30000, 'J'));
    bench::WriteFileOrDie(root + "site/img/tea.jpg", std::string(30000, 'J'));

    CProductList teas;
    CProductList shown;
    for (int i = 0; i < kTeas; ++i) {
        teas.AddTail(MakeTea(i, picture));
        if (i % kSpread == 0)
            shown.AddTail(MakeTea(i, picture));
    }
    WriteCatalogue(root + "catalogue-10k.dat", teas);
    WriteCatalogue(root + "catalogue-20.dat", shown);
    CProductList large;
    for (int i = 0; i < kLargeCatalogue; ++i)
        large.AddTail(MakeLargeCatalogueProduct(i));
    WriteCatalogue(root + "catalogue-100k.dat", large);

    for (int i = 0; i < kPages; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "site/page%04d.html", i);
        bench::WriteFileOrDie(root + name, PageText(i));
    }

    fs::copy_file(templates + "page/grid3.html", root + "compose/page.html", fs::copy_options::overwrite_existing);
    fs::copy_file(templates + "product/card_item.html", root + "compose/product.html",
                  fs::copy_options::overwrite_existing);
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
