// The product list and the product entry form in real windows, with
// screenshots under the build folder: a few products, ten thousand products,
// a filled-in form, and a picture of each format in the preview.

#include "app/plugin_app.h"
#include "app/product_edit_dlg.h"
#include "app/product_list_dlg.h"
#include "app/stored_catalogue.h"
#include "catalogue/product_file.h"
#include "resources/resource_ids.h"
#include "settings/plugin_settings.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "text/encoding.h"
#include "ui/wx/screenshot_path.h"
#include "ui/wx/wx_test_hooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Drives the product list and the product entry form as modal dialogs and checks what their
// controls hold and what their previews show. Each case first stores its products, since the
// dialogs read them on opening, then queues a callback that works the window from inside DoModal
// and closes it. The base fixture saves the settings and offers the runner; the derived ones add a
// catalogue in memory for the form and repeat a case for each picture format. A script has to end
// by closing its window, because DoModal returns only then.
class CatalogueWindowsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the settings are saved with the folder and
    // the application object already in place.
    CatalogueWindowsTest()
    {
        CPluginSettings settings;
        settings.SetCartService(CartService::tessera);
        settings.SetUserID("shop01");
        settings.SetStartup(0);
        settings.Save();
    }

    // Runs `dlg` modally; `script` acts in its window once it is up.
    static void RunWith(CDialog& dlg, const std::function<void(IDialogWindow*)>& script)
    {
        bool ran = false;
        // Queued before DoModal, which blocks: the callback can only run from the dialog's own
        // loop.
        WxCallAfter([&] {
            IDialogWindow* window = WxTopModalWindow();
            ASSERT_NE(window, nullptr);
            WxProcessEventsFor(200);
            // Set before the script starts, so a check that ends the script early is not also
            // reported as a script that never ran.
            ran = true;
            script(window);
        });
        dlg.DoModal();
        EXPECT_TRUE(ran);
    }

    // Declared before the application object, so the folder is made first and removed last.
    TempFolder folder;
    CPluginApp app;
};

// A few products of a tea shop, as the shop owner enters them.
void StoreTeaShop()
{
    StoreCatalogueFile({
        MakeProduct("TEA-001", "静岡県産 深蒸し煎茶 100g", "1280", "日本茶"),
        MakeProduct("TEA-002", "宇治抹茶 30g", "980", "日本茶"),
        MakeProduct("POT-010", "常滑焼 急須 朱泥", "12000", "茶器"),
        MakeProduct("TEA-105", "Darjeeling First Flush", "2400", "紅茶"),
    });
}

// One screenshot per case: the screen of a second one in the same case can
// still show the first.
TEST_F(CatalogueWindowsTest, ProductListShowsTheNewestProductFirst)
{
    // The list shows the stored order reversed: TEA-105, stored last, is row 0 and TEA-001, stored
    // first, is row 3.
    StoreTeaShop();
    CProductListDlg dlg;
    RunWith(dlg, [&](IDialogWindow* w) {
        EXPECT_EQ(w->ListGetItemCount(IDC_PRODUCT_LIST_PRODUCTS), 4);
        EXPECT_EQ(w->ListGetItemText(IDC_PRODUCT_LIST_PRODUCTS, 0, 0), "TEA-105");
        EXPECT_EQ(w->ListGetItemText(IDC_PRODUCT_LIST_PRODUCTS, 3, 1), Sjis("静岡県産 深蒸し煎茶 100g"));
        EXPECT_FALSE(w->IsEnabled(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE));
        EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("product_list")));
        WxClick(w, IDC_PRODUCT_LIST_EXIT);
    });
}

TEST_F(CatalogueWindowsTest, ProductListSortedByPriceWithARowSelected)
{
    StoreTeaShop();
    CProductListDlg dlg;
    RunWith(dlg, [&](IDialogWindow* w) {
        dlg.Notify(IDC_PRODUCT_LIST_PRODUCTS, Notify::columnClick, {2}); // the header of 価格
        w->ListSetSelected(IDC_PRODUCT_LIST_PRODUCTS, 1, true);
        WxProcessEventsFor(100);
        // Tells number order from text order. Sorted as numbers the prices run 980, 1280, 2400,
        // 12000; sorted as text, 12000 would come first and 980 last.
        EXPECT_EQ(w->ListGetItemText(IDC_PRODUCT_LIST_PRODUCTS, 0, 2), "980");
        EXPECT_EQ(w->ListGetItemText(IDC_PRODUCT_LIST_PRODUCTS, 3, 2), "12000");
        EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("product_list_by_price")));
        WxClick(w, IDC_PRODUCT_LIST_EXIT);
    });
}

TEST_F(CatalogueWindowsTest, ProductListMadeLargerGivesTheListTheRoom)
{
    StoreTeaShop();
    CProductListDlg dlg;
    RunWith(dlg, [&](IDialogWindow* w) {
        WxResizeDialog(w, 760, 520);
        // Lets the resize reach the controls before their rectangles are read.
        WxProcessEventsFor(300);
        const Rect client = w->GetClientRect();
        EXPECT_EQ(client.Width(), 760);
        EXPECT_EQ(w->GetRect(IDC_PRODUCT_LIST_ADD).right, client.right - 12);
        EXPECT_EQ(w->GetRect(IDC_PRODUCT_LIST_EXIT).bottom, client.bottom - 11);
        EXPECT_EQ(w->GetRect(IDC_PRODUCT_LIST_PRODUCTS).right, w->GetRect(IDC_PRODUCT_LIST_ADD).left - 7);
        EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("product_list_larger")));
        WxClick(w, IDC_PRODUCT_LIST_EXIT);
    });
}

// How long the shop owner waits, measured and reported: the speed goal is
// checked by reading the figure, not by a timed assertion.
TEST_F(CatalogueWindowsTest, TenThousandProductsAreListedAndSortedWithTheirTimesReported)
{
    // Does not go through RunWith, whose 200 ms of event handling would be counted in the opening
    // time.
    constexpr int kProducts = 10000;
    CProductList list;
    for (int i = 0; i < kProducts; ++i) {
        // 7919 shares no factor with 10000, so each number from 0 to 9999 comes up exactly once,
        // out of order: i = 1 gives 7919, i = 2 gives 15838 % 10000 = 5838. The largest product,
        // about 79 million, fits an int. Changing either number needs both points checked again,
        // or codes may repeat.
        const int scrambled = (i * 7919) % kProducts;
        // Prices lie between 100 and 20099; 7919 gives 293003 % 20000 + 100 = 13103. The two
        // categories alternate, so 5000 products tie on each.
        list.AddTail(MakeProduct("TEA-" + std::to_string(scrambled), "深蒸し煎茶 " + std::to_string(i),
                                 std::to_string(100 + (scrambled * 37) % 20000), i % 2 ? "日本茶" : "茶器"));
    }
    StoreCatalogueFile(list);

    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double usableMs = 0;
    double sortMs[4] = {};
    // Taken before the dialog is constructed, so that the figure covers construction as well as
    // opening.
    const Clock::time_point opened = Clock::now();
    CProductListDlg dlg;
    WxCallAfter([&] {
        // Up, and painted: the list answers the shop owner from here on.
        IDialogWindow* w = WxTopModalWindow();
        ASSERT_NE(w, nullptr);
        w->Update(0);
        w->Update(IDC_PRODUCT_LIST_PRODUCTS);
        usableMs = ms(Clock::now() - opened);
        EXPECT_EQ(w->ListGetItemCount(IDC_PRODUCT_LIST_PRODUCTS), kProducts);
        for (int column = 0; column < 4; ++column) {
            const Clock::time_point clicked = Clock::now();
            dlg.Notify(IDC_PRODUCT_LIST_PRODUCTS, Notify::columnClick, {column});
            // Inside the timed span, so the figure includes bringing the list up to date and not
            // just the sort.
            w->Update(IDC_PRODUCT_LIST_PRODUCTS);
            sortMs[column] = ms(Clock::now() - clicked);
        }
        WxProcessEventsFor(100);
        EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("product_list_10000")));
        WxClick(w, IDC_PRODUCT_LIST_EXIT);
    });
    dlg.DoModal();
    std::printf("10000 products: usable after %.0f ms; sorts by column 0-3: %.0f %.0f %.0f %.0f ms\n", usableMs,
                sortMs[0], sortMs[1], sortMs[2], sortMs[3]);
    // Puts the figure in the test report as well, with the fraction of a millisecond cut off.
    RecordProperty("usable_ms", static_cast<int>(usableMs));
}

// ------------------------------------------------------------ the entry form

class ProductEditWindowTest : public CatalogueWindowsTest {
protected:
    // AddFullProduct adds through this pointer, so it has to be set before a case calls it.
    ProductEditWindowTest() { app.m_pCatalogue = new CProductList; }

    // A product of the catalogue with every field filled in, its picture `image`.
    int AddFullProduct(const std::string& image)
    {
        CProduct p = MakeProduct("POT-010", "常滑焼 急須 朱泥 260ml", "12000", "茶器");
        p.SetTax("600");
        p.SetRate("5");
        p.SetExpoint("1200");
        // The setters take Shift-JIS as it is, so Japanese text is converted here; MakeProduct is
        // given UTF-8.
        p.SetMemo(Sjis("職人がひとつずつ轆轤で挽いた急須です。\r\n茶こしは陶製、容量は約260mlです。"));
        p.SetImage(image);
        p.SetStockManaged(1);
        p.SetStock("8");
        p.SetStockRep(1);
        p.SetStockRepCount("2");
        p.SetStockRepComment(Sjis("追加の窯出しを依頼"));
        p.SetPopup(1);
        p.SetPopupUrl("http://shop.example/soldout/pot-010.html");
        p.SetPopupWidth("400");
        p.SetPopupHeight("300");
        app.m_pCatalogue->AddTail(p);
        // The product went in at the end, so its index is the count less one: 0 for the first.
        // Cases pass it on as m_nIndex.
        return app.m_pCatalogue->GetCount() - 1;
    }
};

TEST_F(ProductEditWindowTest, FilledInFormShowsEveryFieldAndItsPicture)
{
    // A single colour all over, so the point read from the preview gives 200, 90, 40 however the
    // picture is scaled.
    folder.Write("pot.png", WxEncodePicture(OneColourBmp(120, 80, 200, 90, 40), "png"));
    CProductEditDlg dlg;
    dlg.m_nIndex = AddFullProduct(folder.File("pot.png"));
    RunWith(dlg, [&](IDialogWindow* w) {
        EXPECT_EQ(w->GetText(IDC_PRODUCT_EDIT_POPUP_URL), "http://shop.example/soldout/pot-010.html");
        EXPECT_TRUE(w->IsEnabled(IDC_PRODUCT_EDIT_POPUP_HEIGHT));
        Colour c;
        ASSERT_TRUE(WxPictureColourAt(w, IDC_PRODUCT_EDIT_PREVIEW, 20, 20, c));
        EXPECT_EQ(c, (Colour{200, 90, 40}));
        EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("product_edit")));
        WxClick(w, IDCANCEL);
    });
}

TEST_F(ProductEditWindowTest, NewProductFormStartsEmptyWithTheStockRowsDisabled)
{
    CProductEditDlg dlg;
    // No catalogue index: the form opens for a new product.
    dlg.m_nIndex = -1;
    RunWith(dlg, [&](IDialogWindow* w) {
        EXPECT_FALSE(w->IsEnabled(IDC_PRODUCT_EDIT_STOCK));
        WxClick(w, IDC_PRODUCT_EDIT_STOCK_MANAGED);
        WxProcessEventsFor(400); // the theme fades enabled controls in
        EXPECT_TRUE(w->IsEnabled(IDC_PRODUCT_EDIT_STOCK));
        // Ticking stock management enables the stock field but leaves the popup address disabled.
        EXPECT_FALSE(w->IsEnabled(IDC_PRODUCT_EDIT_POPUP_URL));
        EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("product_edit_new")));
        WxClick(w, IDCANCEL);
    });
}

TEST_F(ProductEditWindowTest, LeavingTheImageFieldWithAMissingFileSaysSoAndEmptiesThePreview)
{
    folder.Write("pot.png", WxEncodePicture(OneColourBmp(40, 40, 200, 90, 40), "png"));
    CProductEditDlg dlg;
    dlg.m_nIndex = AddFullProduct(folder.File("pot.png"));
    RunWith(dlg, [&](IDialogWindow* w) {
        Colour c;
        ASSERT_TRUE(WxPictureColourAt(w, IDC_PRODUCT_EDIT_PREVIEW, 20, 20, c));
        EXPECT_EQ(c, (Colour{200, 90, 40}));
        WxTypeText(w, IDC_PRODUCT_EDIT_IMAGE, folder.Path() + "gone.jpg");
        WxProcessEventsFor(50);
        std::string shown;
        // Has to be queued before the focus moves, since that call does not return until the box
        // is answered. The timer fires inside the box's own loop.
        WxCallLater(300, [&] { shown = WxAnswerMessageBox(true); });
        dlg.GotoDlgCtrl(IDC_PRODUCT_EDIT_CATEGORY); // the message box runs inside
        // Together with the time already spent this outlasts the 300 ms timer, which writes to a
        // local variable of this script.
        WxProcessEventsFor(400);
        EXPECT_EQ(shown, "ルモラ\n" + folder.Path() + "gone.jpgがありません");
        ASSERT_TRUE(WxPictureColourAt(w, IDC_PRODUCT_EDIT_PREVIEW, 20, 20, c));
        EXPECT_NE(c, (Colour{200, 90, 40}));
        EXPECT_EQ(w->GetFocus(), IDC_PRODUCT_EDIT_CATEGORY);
        WxClick(w, IDCANCEL);
    });
}

// A picture file of each format the form offers, drawn over the preview.
class PreviewFormatTest : public ProductEditWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PreviewFormatTest, PictureIsDecodedAndStretchedOverThePreview)
{
    // Tea-green on the left, the blue of a cup on the right.
    const std::uint8_t green[3] = {90, 150, 40};
    const std::uint8_t blue[3] = {30, 110, 220};
    const std::string type = GetParam();
    const std::string file = "picture." + type;
    const std::string bytes = WxEncodePicture(TwoColourBmp(32, 8, green, blue), type);
    // Stops the case before any window opens when the toolkit could not encode the format.
    ASSERT_FALSE(bytes.empty());
    folder.Write(file, bytes);
    CProductEditDlg dlg;
    dlg.m_nIndex = AddFullProduct(folder.File(file));
    RunWith(dlg, [&](IDialogWindow* w) {
        // Stretched: each half of the picture covers its half of the frame.
        const Rect frame = w->GetRect(IDC_PRODUCT_EDIT_PREVIEW);
        // A failed read leaves only this helper, so the script still reaches the click that closes
        // the form.
        const auto expectAt = [&](int x, int y, const std::uint8_t(&rgb)[3]) {
            Colour c;
            ASSERT_TRUE(WxPictureColourAt(w, IDC_PRODUCT_EDIT_PREVIEW, x, y, c));
            // JPEG is lossy, and blurs the border between the halves.
            EXPECT_NEAR(c.red, rgb[0], 12) << x << "," << y;
            EXPECT_NEAR(c.green, rgb[1], 12) << x << "," << y;
            EXPECT_NEAR(c.blue, rgb[2], 12) << x << "," << y;
        };
        // The quarter points lie far from the blurred border: in a frame 200 wide, x is 50 and
        // 150. The points near the lower corners show that the picture fills the frame, which 32
        // by 8 pixels drawn unscaled would not.
        expectAt(frame.Width() / 4, frame.Height() / 2, green);
        expectAt(4, frame.Height() - 6, green);
        expectAt(frame.Width() * 3 / 4, frame.Height() / 2, blue);
        expectAt(frame.Width() - 6, frame.Height() - 6, blue);
        // The format is part of the name, so the cases do not overwrite each other's screenshot.
        EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("product_edit_preview_" + type)));
        WxClick(w, IDCANCEL);
    });
}

// Each value serves as encoder type, file extension and case name. GoogleTest wants such names
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Formats, PreviewFormatTest, ::testing::Values("bmp", "jpg", "gif", "png"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
