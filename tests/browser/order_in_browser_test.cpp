// A shop page composed by the program from the shipped templates, opened in
// a real browser: each product's order button posts to the cart address of
// the settings, and the cart receives exactly the product's id, name, price,
// tax and rate as Shift-JIS text; also after the page update has brought a
// page that the shop's editor saved in UTF-8 up to date.

#include "browser/browser_run.h"
#include "browser/order_fields.h"
#include "browser/site_page.h"

#include "cart_server_process.h"
#include "pagegen/product_html.h"
#include "pageupdate/page_update.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "settings/standalone_context.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "templates/template_set.h"
#include "text/encoding.h"
#include "text/page_encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class OrderInBrowser : public ::testing::Test {
protected:
    static constexpr int kTaxMode = 2; // automatic tax, round half up

    void SetUp() override
    {
        fs::copy(VITRINE_SHIPPED_TEMPLATES, fs::path(folder.Path()) / "template", fs::copy_options::recursive);
        fs::create_directories(SiteFolder() + "pictures");
        fs::copy_file(folder.Path() + "template/product/sample_img/matcha.svg", SiteFolder() + "pictures/matcha.svg");

        ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0));
        ASSERT_TRUE(WriteProfileInt("Tessera", "TAXCALC", kTaxMode));
        ASSERT_TRUE(WriteProfileString("Cart", "TesseraURL", cart.CartBase() + "/%STOREID%/cart.cgi"));
        ASSERT_TRUE(WriteProfileString("Cart", "PallasURL", cart.CartBase() + "/%DOMAIN%/cart.cgi"));
        set.LoadAll();
        ASSERT_TRUE(messages.Messages().empty());

        // A name of double-byte text holding "&", "<" and quotes, and
        // characters whose second byte is a backslash (ソ, 表); a product
        // with a picture.
        CProduct gift;
        gift.SetId("G-01");
        gift.SetName(Sjis("ソフト表紙の茶譜 \"特選\" & <限定版>"));
        gift.SetPrice("3000");
        gift.SetTax("240");
        gift.SetRate("5");
        gift.SetCategory(Sjis("ギフト"));
        gift.SetMemo(Sjis("贈り物に。\r\n包装無料"));
        products.AddTail(gift);

        CProduct matcha;
        matcha.SetId("T-102");
        matcha.SetName(Sjis("宇治抹茶 30g缶"));
        matcha.SetPrice("1500");
        matcha.SetImage(SiteFolder() + "pictures/matcha.svg");
        products.AddTail(matcha);
    }

    std::string SiteFolder() const { return folder.Path() + "site/"; }

    std::string Layout(const char* kind, const CTemplateInfo& info) const
    {
        return ReadWholeFile(folder.Path() + "template/" + kind + "/" + info.m_strHtmlFile);
    }

    // The composed blocks inside a site page of the shop's own, as a shop
    // owner pastes them; written in Shift-JIS, or in UTF-8 when `utf8`.
    std::string WriteSitePage(const std::string& composed, bool utf8 = false) const
    {
        std::string page = SitePageAround(composed, utf8 ? "UTF-8" : "Shift_JIS");
        if (utf8)
            page = sjis::ToUtf8(page);
        const std::string path = SiteFolder() + "index.html";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << page;
        return path;
    }

    std::string Compose(const CTemplateInfo& pageTemplate, const CTemplateInfo& productTemplate)
    {
        const std::string composed = CProductHtml().ComposePage(
            Layout("page", pageTemplate), Layout("product", productTemplate), products, *app.GetSettings());
        EXPECT_TRUE(messages.Messages().empty());
        return composed;
    }

    // Orders every product of the page in the browser, then compares what
    // the cart received, order by order, with what each product posts.
    void OrderAndCheck(const std::string& pagePath, const std::string& cartPath, const std::string& name)
    {
        const BrowserRun run = OrderEveryProduct(FileUrl(pagePath), products.GetCount(), name);
        ASSERT_TRUE(run.Passed()) << "the browser run failed:\n" << run.output;

        std::vector<CProduct> ordered;
        for (int i = 0; i < products.GetCount(); ++i)
            ordered.push_back(products.GetAt(i));
        SCOPED_TRACE(run.output);
        ExpectOrdersOf(cart.Orders(), ordered, cartPath, kTaxMode);
    }

    TempFolder folder;
    CartServerProcess cart{OrderTakingCart()};
    CStandaloneRunContext app;
    MessageRecorder messages;
    CTemplateSet set;
    CProductList products;
};

TEST_F(OrderInBrowser, TesseraOrdersReachTheStoreCartWithTheProductsFields)
{
    ASSERT_TRUE(WriteProfileString("Tessera", "Account", "0"));
    ASSERT_TRUE(WriteProfileString("Tessera", "UserID", "store42"));
    const std::string page = WriteSitePage(Compose(set.m_pageTemplates.front(), set.m_productTemplates.front()));
    OrderAndCheck(page, "/store42/cart.cgi", "order-tessera");
}

TEST_F(OrderInBrowser, PallasOrdersReachTheDomainCartWithTheProductsFields)
{
    ASSERT_TRUE(WriteProfileString("Tessera", "Account", "1"));
    ASSERT_TRUE(WriteProfileString("Tessera", "UserID", "4711"));
    ASSERT_TRUE(WriteProfileString("Tessera", "DomainName", "ocha-shop.example"));
    const std::string page = WriteSitePage(Compose(set.m_pageTemplates.back(), set.m_productTemplates.back()));
    OrderAndCheck(page, "/ocha-shop.example/cart.cgi", "order-pallas");
}

// A UTF-8 page reaches the Shift-JIS cart with the same text when its forms
// ask the browser for Shift_JIS; a form that posts UTF-8 says so in a
// "_charset_" field, which the browser fills in and the cart decodes by.
TEST_F(OrderInBrowser, FormsOfAUtf8PageArriveAsTheSameShiftJisText)
{
    ASSERT_TRUE(WriteProfileString("Tessera", "Account", "0"));
    ASSERT_TRUE(WriteProfileString("Tessera", "UserID", "store42"));
    std::string composed = Compose(set.m_pageTemplates.front(), set.m_productTemplates.front());
    const std::size_t second = sjis::Find(composed, "<!-- PRODUCTID:T-102 -->");
    ASSERT_NE(second, sjis::npos);
    std::string first = composed.substr(0, second);
    std::string rest = composed.substr(second);
    first = sjis::ReplaceAll(first, "method=\"post\"", "method=\"post\" accept-charset=\"Shift_JIS\"");
    rest = sjis::ReplaceAll(rest, "method=\"post\"", "method=\"post\" accept-charset=\"UTF-8\"");
    rest = sjis::ReplaceAll(rest, "<!--HIDDENDATA-->", "<!--HIDDENDATA--><input type=\"hidden\" name=\"_charset_\">");
    const std::string page = WriteSitePage(first + rest, /*utf8=*/true);

    const BrowserRun run = OrderEveryProduct(FileUrl(page), 2, "order-utf8-page");
    ASSERT_TRUE(run.Passed()) << "the browser run failed:\n" << run.output;
    const std::vector<CartOrder> orders = cart.Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].charset, "Shift_JIS");
    EXPECT_EQ(orders[0].fields, ExpectedOrderFields(products.GetAt(0), kTaxMode))
        << DescribeOrderFields(orders[0].fields);
    EXPECT_EQ(orders[1].charset, "UTF-8");
    OrderFields expected = ExpectedOrderFields(products.GetAt(1), kTaxMode);
    expected.insert(expected.begin(), {"_charset_", "UTF-8"});
    EXPECT_EQ(orders[1].fields, expected) << DescribeOrderFields(orders[1].fields);
}

// The shop's editor saved the page in UTF-8; the products have changed
// since. The page update writes the new names and prices in UTF-8 and has
// the forms ask for Shift_JIS, so the cart receives the new text.
TEST_F(OrderInBrowser, UpdatedUtf8PageOrdersReachTheCartWithTheNewText)
{
    ASSERT_TRUE(WriteProfileString("Tessera", "Account", "0"));
    ASSERT_TRUE(WriteProfileString("Tessera", "UserID", "store42"));
    const std::string page =
        WriteSitePage(Compose(set.m_pageTemplates.front(), set.m_productTemplates.front()), /*utf8=*/true);

    CProduct gift = products.GetAt(0);
    gift.SetName(Sjis("新茶の詰め合わせ「八十八夜」 ソ表"));
    gift.SetPrice("3500");
    gift.SetCategory(Sjis("季節の贈り物"));
    gift.SetPageUpdatePending(1);
    products.SetAt(0, gift);
    CProduct matcha = products.GetAt(1);
    matcha.SetName(Sjis("宇治抹茶 40g缶（限定）"));
    matcha.SetPrice("1980");
    matcha.SetPageUpdatePending(1);
    products.SetAt(1, matcha);

    std::string log;
    ASSERT_TRUE(UpdatePageFile(page, products, *app.GetSettings(), log, SiteFolder())) << sjis::ToUtf8(log);
    EXPECT_EQ(sjis::ToUtf8(log), "商品番号:G-01を更新しました。商品番号:T-102を更新しました。");
    const std::string updated = ReadWholeFile(page);
    EXPECT_TRUE(IsValidUtf8(updated));
    EXPECT_NE(updated.find(sjis::ToUtf8(matcha.GetName())), std::string::npos);

    OrderAndCheck(page, "/store42/cart.cgi", "order-updated-utf8-page");
}

} // namespace
