/*
 * Checks the HTML block made for one product from a layout with placeholders. The fixture saves a
 * stock mode of 0 and sets up one cart service, one rounding mode and one product. Each test
 * changes only what it is about and then compares the generated text. Settings and product are
 * read when the block is made, so changes made after SetUp count.
 */
#include "pagegen/product_html.h"

#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "support/temp_folder.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

namespace {

// The folder is declared before the context, so it is created first and destroyed last. The
// settings pointer comes from the context and is valid only as long as the context lives.
class ProductBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mode must be saved here: without a stored Stock value the block comes out empty, as
        // a test below shows.
        ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0));
        settings = context.GetSettings();
        settings->SetCartService(CartService::pallas);
        settings->SetDomainName("myshop");
        settings->SetTaxCalc(TaxRounding::halfUp);
        product.SetId("T-1");
        product.SetName(Sjis("煎茶"));
        product.SetPrice("599");
        product.SetRate("5");
        product.SetMemo("line one\r\nline two");
        product.SetImage("C:\\pics\\tea.jpg");
    }

    std::string Make(const std::string& layout) { return CProductHtml().MakeProductBlock(layout, product, *settings); }

    TempFolder folder;
    CStandaloneRunContext context;
    CPluginSettings* settings = nullptr;
    CProduct product;
};

TEST_F(ProductBlock, FillsEveryPlaceholder)
{
    EXPECT_EQ(Make("%ITM%|%IMG%|%SUBMITURL%"), "T-1|C:\\pics\\tea.jpg|http://cart.pallas.example/myshop/cart.cgi");
    EXPECT_EQ(Make("%VIEWNAM%"), Sjis("<!--VIEWNAM-->煎茶<!--/VIEWNAM-->"));
    // 5 percent of 599 is 29.95, which half-up rounding makes 30, and 599 + 30 = 629.
    EXPECT_EQ(Make("%VIEWPRC%"), "<!--VIEWPRC-->629<!--/VIEWPRC-->");
    EXPECT_EQ(Make("%VIEWTAX%"), Sjis("<!--VIEWTAX--> (内税30円)<BR>ポイント還元率:5%<!--/VIEWTAX-->"));
    // Only the line feed turns into a break; the carriage return before it stays.
    EXPECT_EQ(Make("%VIEWMEMO%"), "<!--VIEWMEMO-->line one\r<BR>line two<!--/VIEWMEMO-->");
    EXPECT_EQ(Make("%HIDDENDATA%"),
              "<!--HIDDENDATA-->" + BuildHiddenData(product, 0, TaxRounding::halfUp) + "<!--/HIDDENDATA-->");
}

TEST_F(ProductBlock, ReplacesEveryOccurrenceAndLeavesTheRestAlone)
{
    // Matching is exact: a doubled closing percent leaves one behind, and lower case or a missing
    // percent is no placeholder.
    EXPECT_EQ(Make("<p>%ITM%</p>%ITM% and %ITM%% %itm% %ITM"), "<p>T-1</p>T-1 and T-1% %itm% %ITM");
    EXPECT_EQ(Make(Sjis("<b>見出し</b>")), Sjis("<b>見出し</b>"));
}

TEST_F(ProductBlock, NameLineFeedsBecomeBreaks)
{
    product.SetName("two\nlines");
    EXPECT_EQ(Make("%VIEWNAM%"), "<!--VIEWNAM-->two<BR>lines<!--/VIEWNAM-->");
}

TEST_F(ProductBlock, EmptyMemoGivesAnEmptySection)
{
    product.SetMemo("");
    EXPECT_EQ(Make("%VIEWMEMO%"), "<!--VIEWMEMO--><!--/VIEWMEMO-->");
}

TEST_F(ProductBlock, TaxModeZeroShowsNoTaxAndNoRate)
{
    settings->SetTaxCalc(TaxRounding::none);
    product.SetTax("31");
    product.SetCategory("green");
    // The tax is hidden but still counted in the price: 599 + 31 = 630.
    EXPECT_EQ(Make("%VIEWTAX%%VIEWPRC%"), "<!--VIEWTAX--><!--/VIEWTAX--><!--VIEWPRC-->630<!--/VIEWPRC-->");
    const std::string hidden = Make("%HIDDENDATA%");
    EXPECT_EQ(hidden.find("name=\"TAX\""), std::string::npos);
    // Hiding the rate in the tax section does not stop it from being posted with the order data.
    EXPECT_NE(hidden.find("name=\"RAT\""), std::string::npos);
    EXPECT_NE(hidden.find("name=\"CAT\""), std::string::npos);
}

TEST_F(ProductBlock, ExplicitTaxIsShownAsStored)
{
    settings->SetTaxCalc(TaxRounding::down);
    product.SetTax(" 40 ");
    product.SetRate("");
    // The stored tax replaces the computed one, its blanks are dropped, and the price follows: 599
    // + 40 = 639.
    EXPECT_EQ(Make("%VIEWTAX%|%VIEWPRC%"),
              Sjis("<!--VIEWTAX--> (内税40円)<!--/VIEWTAX-->|<!--VIEWPRC-->639<!--/VIEWPRC-->"));
}

TEST_F(ProductBlock, RoundedDownTaxWithoutTaxLine)
{
    settings->SetTaxCalc(TaxRounding::down);
    product.SetRate("");
    // The same 29.95 now goes down to 29. The tax does not depend on the product's rate, which is
    // empty here and only feeds the point line.
    EXPECT_EQ(Make("%VIEWTAX%"), Sjis("<!--VIEWTAX--> (内税29円)<!--/VIEWTAX-->"));
    EXPECT_EQ(Make("%HIDDENDATA%").find("name=\"TAX\""), std::string::npos);
}

TEST_F(ProductBlock, ProductManagementPostsOnlyTheIdentity)
{
    ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 1));
    EXPECT_EQ(Make("%HIDDENDATA%"),
              "<!--HIDDENDATA-->" + BuildHiddenData(product, 1, TaxRounding::halfUp) + "<!--/HIDDENDATA-->");
}

TEST_F(ProductBlock, StockNeverSavedGivesAnEmptyBlock)
{
    // Replaces the whole profile, so the Stock value saved by SetUp is gone.
    folder.Write("vitrine.ini", "[Tessera]\nAccount=1\n");
    EXPECT_EQ(Make("<div>%ITM%</div>"), "");
}

TEST_F(ProductBlock, SubmitUrlOfEachService)
{
    settings->SetCartService(CartService::tessera);
    settings->SetUserID("store42");
    EXPECT_EQ(Make("%SUBMITURL%"), "http://cart.tessera.example/store42/cart.cgi");

    // No service falls back to the address used for pallas, and an empty domain name leaves two
    // slashes in a row.
    settings->SetCartService(CartService::none);
    settings->SetDomainName("");
    EXPECT_EQ(Make("%SUBMITURL%"), "http://cart.pallas.example//cart.cgi");
}

TEST_F(ProductBlock, ServiceUrlTemplatesFromTheProfile)
{
    // The template is saved before a new context is made, because the fixture's own context
    // already existed by then. Both store placeholders in it are filled.
    ASSERT_TRUE(WriteProfileString("Cart", "TesseraURL", "https://t.example/%STOREID%/c?%STOREID%"));
    CStandaloneRunContext fresh;
    fresh.GetSettings()->SetCartService(CartService::tessera);
    fresh.GetSettings()->SetUserID("s1");
    EXPECT_EQ(CProductHtml().MakeProductBlock("%SUBMITURL%", product, *fresh.GetSettings()),
              "https://t.example/s1/c?s1");
}

TEST_F(ProductBlock, LaterPlaceholdersInsideEarlierValuesAreFilled)
{
    // The memo is filled before the price, the name after the image.
    product.SetMemo("see %VIEWPRC%");
    product.SetName("%IMG%");
    EXPECT_EQ(Make("%VIEWMEMO%"), "<!--VIEWMEMO-->see <!--VIEWPRC-->629<!--/VIEWPRC--><!--/VIEWMEMO-->");
    // The image pass is over by the time the name goes in, so the text stays as typed.
    EXPECT_EQ(Make("%VIEWNAM%"), "<!--VIEWNAM-->%IMG%<!--/VIEWNAM-->");
}

TEST_F(ProductBlock, ViewSectionsKeepTheOwnersHtml)
{
    // Tags, quotes and ampersands must reach the visible section unescaped.
    product.SetName("<b>\"Big\" & bold</b>");
    EXPECT_EQ(Make("%VIEWNAM%"), "<!--VIEWNAM--><b>\"Big\" & bold</b><!--/VIEWNAM-->");
}

} // namespace
