// Generation and page update run without the application object: this test
// links only the page update library and the layers below it (no dialog
// layer, no application), and the settings come from a standalone context.

#include "catalogue/product_list.h"
#include "pagegen/product_html.h"
#include "pageupdate/page_update.h"
#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "support/product_builder.h"
#include "support/temp_folder.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

namespace {

// Both layouts are fed to every composition in the first test, so any difference between two pages
// there comes from the products or the update, not from the template.
const char* const kPageLayout = "<ul>\n%ITEMST%\n<li>%SHOHIN%</li>\n%ITEMED%\n</ul>\n";
const char* const kProductLayout = "<!-- PRODUCTID:%ITM% -->%VIEWNAM% %VIEWPRC% %VIEWTAX% %VIEWMEMO%"
                                   "<form>%HIDDENDATA%</form><!-- /PRODUCTID:%ITM% -->";

// The id is also appended to the Shift_JIS name, so products with different ids differ in the name
// as well.
CProduct Tea(const std::string& id, const std::string& price)
{
    CProduct product = TestProduct(id).Name(Sjis("煎茶 ") + id).Price(price).Memo("fresh");
    return product;
}

} // namespace

// The page is composed at the old prices, updated in place, and then compared byte for byte with a
// page composed from the changed products.
TEST(StandaloneRun, ComposedPageIsUpdatedToWhatComposingAfreshGives)
{
    // The folder comes before the profile write because the profile lives in it.
    TempFolder folder;
    ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0));
    CStandaloneRunContext context;
    CPluginSettings& settings = *context.GetSettings();
    settings.SetCartService(CartService::tessera);
    settings.SetUserID("shop01");
    settings.SetTaxCalc(TaxRounding::halfUp);

    CProductList catalogue;
    catalogue.AddTail(Tea("A-1", "1000"));
    catalogue.AddTail(Tea("B-2", "480"));
    CProductHtml html;
    folder.Write("page.html", html.ComposePage(kPageLayout, kProductLayout, catalogue, settings));

    CProductList changed;
    // Each product is copied out of the list because initializer list elements are const and the
    // pending flag has to be set. B-2 keeps its price, so the update must also reproduce an
    // unchanged product.
    for (CProduct product : {Tea("A-1", "1200"), Tea("B-2", "480")}) {
        product.SetPageUpdatePending(1);
        changed.AddTail(product);
    }
    std::string log;
    ASSERT_TRUE(UpdatePageFile(folder.File("page.html"), changed, settings, log)) << log;

    EXPECT_EQ(folder.Read("page.html"), html.ComposePage(kPageLayout, kProductLayout, changed, settings));
    // The shown price includes tax: 1200 plus 5 percent is 1260. The old price of 1000 would have
    // given 1050.
    EXPECT_NE(folder.Read("page.html").find("<!--VIEWPRC-->1260<!--/VIEWPRC-->"), std::string::npos);
    // A successful update clears the pending flag in the caller's list.
    EXPECT_EQ(changed.Peek(0).GetPageUpdatePending(), 0);
}

// Two contexts live at once with different domain names, which shows that a block follows the
// settings argument and not the context created last.
TEST(StandaloneRun, EachRunMakesItsBlocksWithTheSettingsItWasGiven)
{
    TempFolder folder;
    ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0));
    CStandaloneRunContext outer;
    outer.GetSettings()->SetCartService(CartService::pallas);
    outer.GetSettings()->SetDomainName("outer");
    const CProduct product = Tea("A-1", "1000");
    {
        CStandaloneRunContext inner;
        inner.GetSettings()->SetCartService(CartService::pallas);
        inner.GetSettings()->SetDomainName("inner");
        EXPECT_NE(CProductHtml().MakeProductBlock("%SUBMITURL%", product, *inner.GetSettings()).find("/inner/"),
                  std::string::npos);
        // This check has to stay inside the scope, while the inner context is still alive.
        EXPECT_NE(CProductHtml().MakeProductBlock("%SUBMITURL%", product, *outer.GetSettings()).find("/outer/"),
                  std::string::npos);
    }
    // The inner context is gone by now, and its end must not have disturbed the outer settings.
    EXPECT_NE(CProductHtml().MakeProductBlock("%SUBMITURL%", product, *outer.GetSettings()).find("/outer/"),
              std::string::npos);
}
