// Every pairing of a shipped page layout with a shipped product layout, as a
// shop owner would insert it into a page of the shop, looked at in a real
// browser on a desktop and on a phone: it must be valid HTML, usable by
// people with assistive technology, fit the screen, show no broken picture
// for a product without one, and take an order tapped on the phone. The
// template sample pages are held to the same.

#include "browser/browser_run.h"
#include "browser/order_fields.h"
#include "browser/site_page.h"

#include "cart_server_process.h"
#include "pagegen/product_html.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "settings/standalone_context.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "templates/template_set.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

constexpr int kTaxMode = 2;

struct PageLayout {
    const char* file;
    int desktopColumns;
};

const PageLayout kPageLayouts[] = {{"list.html", 1}, {"grid3.html", 3}, {"wide2.html", 2}};
const char* const kProductLayouts[] = {"list_item.html", "card_item.html", "photo_item.html"};

// The place of a pairing of the two tables, counted along their rows.
int PairingNumber(const char* pageFile, const char* productFile)
{
    int number = 0;
    for (const PageLayout& layout : kPageLayouts) {
        for (const char* product : kProductLayouts) {
            if (layout.file == pageFile && product == productFile)
                return number;
            ++number;
        }
    }
    return number;
}

void PrintTo(const PageLayout& layout, std::ostream* out)
{
    *out << layout.file;
}

std::string Stem(const std::string& file)
{
    return file.substr(0, file.find('.'));
}

class ShopPagesInBrowser : public ::testing::TestWithParam<std::tuple<PageLayout, const char*>> {
protected:
    void SetUp() override
    {
        fs::copy(VITRINE_SHIPPED_TEMPLATES, fs::path(folder.Path()) / "template", fs::copy_options::recursive);
        fs::create_directories(SiteFolder() + "pictures");
        for (const char* picture : {"matcha.svg", "houjicha.svg"})
            fs::copy_file(folder.Path() + "template/product/sample_img/" + picture,
                          SiteFolder() + "pictures/" + picture);

        ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0));
        ASSERT_TRUE(WriteProfileInt("Tessera", "TAXCALC", kTaxMode));
        ASSERT_TRUE(WriteProfileString("Tessera", "Account", "0"));
        ASSERT_TRUE(WriteProfileString("Tessera", "UserID", "store42"));
        ASSERT_TRUE(WriteProfileString("Cart", "TesseraURL", cart.CartBase() + "/%STOREID%/cart.cgi"));
        set.LoadAll();
        ASSERT_TRUE(messages.Messages().empty());

        // With and without pictures; a long name holding "&" and markup (a
        // name is the owner's HTML); a name that is one long word, with
        // quotes; a memo of two lines.
        CProduct gift =
            Product("G-01",
                    "特選 深蒸し煎茶 & 玉露 飲み比べギフトセット <b>表参道店限定</b> 静岡・牧之原産の一番茶 "
                    "100g×3袋 化粧箱入り",
                    "3000", "");
        gift.SetTax("240");
        gift.SetRate("5");
        gift.SetCategory(Sjis("ギフト"));
        gift.SetMemo(Sjis("贈り物に。\r\n包装・のし無料"));
        catalogue = {
            Product("T-102", "宇治抹茶 30g缶", "1500", "pictures/matcha.svg"),
            gift,
            Product("HOJI-20", "Hojicha-Teabags-Roasted-Green-Tea-Premium-Selection-20-Bags \"Kyoto\"", "480",
                    "pictures/houjicha.svg"),
            Product("CUP-7", "湯呑み", "2400", ""),
        };
    }

    // `picture` is a file of the site folder, or nothing.
    CProduct Product(const char* id, const char* name, const char* price, const std::string& picture) const
    {
        CProduct product;
        product.SetId(id);
        product.SetName(Sjis(name));
        product.SetPrice(price);
        if (!picture.empty())
            product.SetImage(SiteFolder() + picture);
        return product;
    }

    std::string SiteFolder() const { return folder.Path() + "site/"; }

    std::string Layout(const char* kind, const std::string& file) const
    {
        return ReadWholeFile(folder.Path() + "template/" + kind + "/" + file);
    }

    TempFolder folder;
    CartServerProcess cart{OrderTakingCart()};
    CStandaloneRunContext app;
    MessageRecorder messages;
    CTemplateSet set;
    std::vector<CProduct> catalogue;
};

bool Holds(const std::vector<CTemplateInfo>& templates, const std::string& file)
{
    for (const CTemplateInfo& info : templates)
        if (info.m_strHtmlFile == file)
            return true;
    return false;
}

TEST_P(ShopPagesInBrowser, ComposedPageFitsDesktopAndPhoneAndTakesAnOrderTappedOnThePhone)
{
    const auto& [pageLayout, productLayout] = GetParam();
    ASSERT_TRUE(Holds(set.m_pageTemplates, pageLayout.file));
    ASSERT_TRUE(Holds(set.m_productTemplates, productLayout));

    CProductList products;
    for (const CProduct& product : catalogue)
        products.AddTail(product);
    const std::string composed = CProductHtml().ComposePage(
        Layout("page", pageLayout.file), Layout("product", productLayout), products, *app.GetSettings());
    ASSERT_TRUE(messages.Messages().empty());
    const std::string page = SiteFolder() + "index.html";
    std::ofstream(page, std::ios::binary | std::ios::trunc) << SitePageAround(composed, "Shift_JIS");

    // Each pairing orders another product, so that every one is ordered from a phone.
    const int pairing = PairingNumber(pageLayout.file, productLayout);
    const int ordered = pairing % static_cast<int>(catalogue.size());
    const std::string name = "shop-" + Stem(pageLayout.file) + "-" + Stem(productLayout);
    const BrowserRun run = LookAtShopPage(page, name, pageLayout.desktopColumns, ordered);
    EXPECT_TRUE(run.Passed()) << run.output;
    ExpectOrdersOf(cart.Orders(), {catalogue[static_cast<std::size_t>(ordered)]}, "/store42/cart.cgi", kTaxMode);
}

std::string PairingName(const ::testing::TestParamInfo<std::tuple<PageLayout, const char*>>& info)
{
    return Stem(std::get<0>(info.param).file) + "_" + Stem(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryLayoutPair, ShopPagesInBrowser,
                         ::testing::Combine(::testing::ValuesIn(kPageLayouts), ::testing::ValuesIn(kProductLayouts)),
                         PairingName);

// The finished sample page of each shipped layout, as the template selection
// opens it, with the number of products it shows side by side on a desktop;
// below them it shows the same page as a phone does.
struct SamplePage {
    const char* file;
    int desktopColumns;
};

void PrintTo(const SamplePage& sample, std::ostream* out)
{
    *out << sample.file;
}

class TemplateSamplesInBrowser : public ::testing::TestWithParam<SamplePage> {};

TEST_P(TemplateSamplesInBrowser, SamplePageFitsDesktopAndPhone)
{
    const SamplePage& sample = GetParam();
    const std::string page = std::string(VITRINE_SHIPPED_TEMPLATES) + "/" + sample.file;
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    // The samples' forms post nowhere: their buttons are the order buttons.
    // On the desktop a sample also shows its phone view.
    const BrowserRun run = LookAtShopPage(page, "sample-" + Stem(fs::path(sample.file).filename().string()),
                                          sample.desktopColumns, std::nullopt, "form [type=\"submit\"]",
                                          /*phoneView=*/true);
    EXPECT_TRUE(run.Passed()) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    EverySample, TemplateSamplesInBrowser,
    ::testing::Values(SamplePage{"page/list_sample.html", 1}, SamplePage{"page/grid3_sample.html", 3},
                      SamplePage{"page/wide2_sample.html", 2}, SamplePage{"product/list_item_sample.html", 1},
                      SamplePage{"product/card_item_sample.html", 3}, SamplePage{"product/photo_item_sample.html", 2}),
    [](const ::testing::TestParamInfo<SamplePage>& info) {
        return Stem(fs::path(info.param.file).filename().string());
    });

} // namespace
