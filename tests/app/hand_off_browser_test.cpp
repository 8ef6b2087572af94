// The page that the page insertion hands to the editor, opened as it stands
// in the hand-off file in a real browser (headless Chromium): it shows the
// chosen products with their pictures, and each product's order button posts
// exactly that product's fields to the shop's cart (the stand-in cart here).

#include "app/page_insert_dlg.h"
#include "app/shell_fixture.h"
#include "browser/browser_run.h"
#include "browser/order_fields.h"
#include "catalogue/catalogue_queries.h"
#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "hbplugin/hpb_plugin_if.h"
#include "platform/profile.h"
#include "text/encoding.h"

#include "cart_server_process.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class HandOffBrowserTest : public ShellTest {
protected:
    static constexpr int kTaxMode = 1; // automatic tax, round down

    void SetUp() override
    {
        fs::copy(VITRINE_SHIPPED_TEMPLATES, fs::path(folder.Path()) / "template", fs::copy_options::recursive);
        CPluginSettings settings;
        settings.Load();
        settings.SetCartService(CartService::pallas);
        settings.SetUserID("20481");
        settings.SetDomainName("chaya-example");
        settings.SetPassword("pw");
        settings.SetTaxCalc(static_cast<TaxRounding>(kTaxMode));
        settings.SetStartup(0);
        settings.Save();
        ASSERT_TRUE(WriteProfileString("Cart", "PallasURL", cart.CartBase() + "/%DOMAIN%/cart.cgi"));

        const char* names[] = {"静岡煎茶 100g", "宇治抹茶 30g", "玄米茶 200g", "萩焼 湯呑み"};
        const char* prices[] = {"1200", "1800", "780", "3200"};
        // Pictures beside the page, as the shop's own would be.
        const char* pictures[] = {"sencha", "matcha", "genmaicha", "yunomi"};
        for (int i = 0; i < 4; ++i) {
            CProduct p;
            p.SetId("T-00" + std::to_string(i + 1));
            p.SetName(Sjis(names[i]));
            p.SetPrice(prices[i]);
            p.SetTax(std::to_string(std::stoi(prices[i]) / 20));
            p.SetRate(i == 3 ? "" : "5");
            p.SetCategory(Sjis(i == 3 ? "器" : "緑茶"));
            p.SetMemo(Sjis("香りの良い一品です。"));
            p.SetImage(std::string("template/product/sample_img/") + pictures[i] + ".svg");
            catalogue.AddTail(p);
        }
        ASSERT_TRUE(WriteCatalogueFile(GetCatalogueFilePath(), catalogue));
    }

    // Chooses the layouts and inserts the products `ids` in that order.
    void Insert(int pageLayout, int productLayout, const std::vector<std::string>& ids)
    {
        WriteProfileInt("Template", "Page", pageLayout);
        WriteProfileInt("Template", "Item", productLayout);
        peer.ExpectModal(IDD_PAGE_INSERT, [&](CMemoryDialog& w) {
            for (const std::string& id : ids) {
                const std::vector<std::string> shown = w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0);
                const auto row = std::find(shown.begin(), shown.end(), id) - shown.begin();
                w.SelectRow(IDC_PAGE_INSERT_PRODUCTS, static_cast<int>(row));
                w.Click(IDC_PAGE_INSERT_ADD);
            }
            w.Click(IDOK);
        });
        CPageInsertDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // Only the word of where the page went.
        ASSERT_EQ(messages.TextsUtf8(), (std::vector<std::string>{sjis::ToUtf8(HandOffDoneMessage())}));
    }

    // Presses every order button of the hand-off page in the browser and
    // compares what the cart took, order by order, with the products.
    void OrderAndCheck(const std::vector<std::string>& ids, const std::string& name)
    {
        const BrowserRun run =
            OrderEveryProduct(FileUrl(folder.File(kHandOffFileName)), static_cast<int>(ids.size()), name);
        ASSERT_TRUE(run.Passed()) << "the browser run failed:\n" << run.output;
        std::vector<CProduct> ordered;
        for (const std::string& id : ids)
            ordered.push_back(catalogue.GetAt(FindProductById(catalogue, id)));
        // The page holds no charset of its own: the browser read it as
        // Shift-JIS, and posts in it.
        SCOPED_TRACE(run.output);
        ExpectOrdersOf(cart.Orders(), ordered, "/chaya-example/cart.cgi", kTaxMode);
    }

    CartServerProcess cart{OrderTakingCart()};
    CProductList catalogue;
};

TEST_F(HandOffBrowserTest, CardsThreeAcrossOrderTheChosenProductsInTheirOrder)
{
    const std::vector<std::string> ids = {"T-001", "T-004", "T-002"};
    Insert(2, 2, ids); // three across, cards
    OrderAndCheck(ids, "hand-off-grid");
}

TEST_F(HandOffBrowserTest, ListOfOneColumnOrdersEveryChosenProduct)
{
    const std::vector<std::string> ids = {"T-003", "T-001"};
    Insert(1, 1, ids); // one column, wide rows
    OrderAndCheck(ids, "hand-off-list");
}

} // namespace
