// A shop owner's whole road through the program's real windows, ending in a
// real browser that orders from the page the program made: first start, the
// guide, the basic settings, two products entered, the templates chosen, the
// products inserted into a page, the page saved into the shop's site and
// ordered from in headless Chromium against the stand-in cart; then a price
// changed, the page update run over the site, and the page ordered from
// again. Screenshots of every window and of the page in the browser go to
// <build>/screenshots/journey-*.

#include "journey.h"
#include "site_page.h"

#include "app/plugin_app.h"
#include "browser/browser_run.h"
#include "browser/order_fields.h"
#include "catalogue/product.h"
#include "hbplugin/hpb_plugin_if.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "resources/resource_ids.h"
#include "support/product_builder.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "text/encoding.h"
#include "ui/wx/wx_test_hooks.h"

#include "cart_server_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the owner types into the product entry dialog, UTF-8.
struct ProductEntry {
    std::string id, name, price, tax, rate, category, memo, image;

    // The product as the cart should receive it.
    CProduct AsProduct() const
    {
        // Id, name and category are turned into Shift_JIS, the charset the orders are expected in;
        // price, tax and rate are plain digits and need no conversion. Memo and image are not
        // carried over, so the expected order fields are worked out without them.
        CProduct p = TestProduct(Sjis(id)).Name(Sjis(name)).Price(price).Tax(tax).Rate(rate).Category(Sjis(category));
        return p;
    }
};

void TypeProduct(IDialogWindow* w, const ProductEntry& e)
{
    WxTypeText(w, IDC_PRODUCT_EDIT_ID, e.id);
    WxTypeText(w, IDC_PRODUCT_EDIT_NAME, e.name);
    WxTypeText(w, IDC_PRODUCT_EDIT_PRICE, e.price);
    WxTypeText(w, IDC_PRODUCT_EDIT_TAX, e.tax);
    WxTypeText(w, IDC_PRODUCT_EDIT_RATE, e.rate);
    WxTypeText(w, IDC_PRODUCT_EDIT_MEMO, e.memo);
    WxTypeText(w, IDC_PRODUCT_EDIT_CATEGORY, e.category);
    WxTypeText(w, IDC_PRODUCT_EDIT_IMAGE, e.image);
}

// Types the picture's path and leaves the field, as the owner would; the
// preview then shows the picture.
void TypePicture(IDialogWindow* w, const std::string& path, const Colour& colour)
{
    // The field needs the focus first, or moving on to the category would not count as leaving it.
    // Events are processed after the typing and, for longer, after the move, so that the preview
    // is drawn when its colour is read. One pixel is enough because the test pictures are of one
    // flat colour.
    w->SetFocus(IDC_PRODUCT_EDIT_IMAGE);
    WxTypeText(w, IDC_PRODUCT_EDIT_IMAGE, path);
    WxProcessEventsFor(50);
    w->SetFocus(IDC_PRODUCT_EDIT_CATEGORY);
    WxProcessEventsFor(300);
    Colour shown;
    EXPECT_TRUE(WxPictureColourAt(w, IDC_PRODUCT_EDIT_PREVIEW, 20, 20, shown));
    EXPECT_EQ(shown, colour) << "the preview does not show " << path;
}

std::vector<std::string> ListColumn(IDialogWindow* w, int id, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < w->ListGetItemCount(id); ++row)
        texts.push_back(sjis::ToUtf8(w->ListGetItemText(id, row, column)));
    return texts;
}

// Looks the product number up in column 0, which the product list and the page insertion list both
// use for it. A product not found is reported here as a non-fatal failure and gives -1, so a
// caller has to stop on a negative row before clicking it.
int RowOf(IDialogWindow* w, int id, const std::string& productId)
{
    const std::vector<std::string> ids = ListColumn(w, id, 0);
    for (std::size_t row = 0; row < ids.size(); ++row)
        if (ids[row] == productId)
            return static_cast<int>(row);
    ADD_FAILURE() << productId << " is not listed";
    return -1;
}

// Gives a test its own program folder, site and cart server, so no orders are left over from
// another test. A journey that orders queues its steps, lets RunProgram walk them, saves the
// handed-over page into the site and then has the browser order from it.
class ShopOwnerJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder as the program ships: the template set beside it.
        fs::copy(VITRINE_SHIPPED_TEMPLATES, fs::path(program.Path()) / "template", fs::copy_options::recursive);
        fs::create_directories(site);
        fs::create_directories(photos);
    }

    // The cart addresses are no setting of any dialog: like a hand edit of
    // the profile, they point the program at the stand-in cart.
    void PointCartsAtStandIn()
    {
        // Has to run before RunProgram, so that the program finds the addresses when it makes the
        // page. The placeholder is filled from the basic settings: account 7310 turns
        // /%STOREID%/cart.cgi into /7310/cart.cgi, and domain chaya-example.jp turns
        // /%DOMAIN%/cart.cgi into /chaya-example.jp/cart.cgi, the paths the orders are checked
        // against.
        ASSERT_TRUE(WriteProfileString("Cart", "TesseraURL", cart.CartBase() + "/%STOREID%/cart.cgi"));
        ASSERT_TRUE(WriteProfileString("Cart", "PallasURL", cart.CartBase() + "/%DOMAIN%/cart.cgi"));
    }

    // Starts the program as its main() does and walks `journey`'s steps.
    static bool RunProgram(Journey& journey)
    {
        // The steps must be queued beforehand, since the program's modal windows hold this call
        // until they are closed. A new CPluginApp is made for each run, which lets one test call
        // this twice to start the program a second time.
        return journey.Walk([] {
            CPluginApp app;
            app.InitInstance();
            app.ExitInstance();
        });
    }

    // Chromium opens the site page and presses each order button; the cart
    // then holds, from order `firstOrder` on, exactly `products` in page order.
    void OrderFromSitePage(Journey& journey, const std::string& title, const std::vector<CProduct>& products,
                           int taxMode, const std::string& cartPath, std::size_t firstOrder)
    {
        // Runs as an outside step and returns nothing, so the caller reads the outcome from
        // Failed(). The cart server keeps its orders for the whole test: the first pass over two
        // products uses firstOrder 0 and expects 2 orders, the second uses firstOrder 2 and
        // expects 4.
        journey.Outside(title, [&] {
            const BrowserRun run = OrderEveryProduct(FileUrl(sitePage), static_cast<int>(products.size()),
                                                     journey.NextShotName("browser"));
            ASSERT_TRUE(run.Passed()) << "the browser run failed:\n" << run.output;
            const std::vector<CartOrder> orders = cart.Orders();
            // An exact count catches a button that posts twice as well as one that posts nothing,
            // and it must stop the check here because the loop below indexes the orders by it.
            ASSERT_EQ(orders.size(), firstOrder + products.size()) << run.output;
            for (std::size_t i = 0; i < products.size(); ++i) {
                const CartOrder& order = orders[firstOrder + i];
                SCOPED_TRACE("order " + std::to_string(firstOrder + i + 1) + ": " + products[i].GetId());
                EXPECT_EQ(order.error, "");
                EXPECT_EQ(order.path, cartPath);
                EXPECT_EQ(order.charset, "Shift_JIS");
                const OrderFields expected = ExpectedOrderFields(products[i], taxMode);
                EXPECT_EQ(order.fields, expected) << "received:\n"
                                                  << DescribeOrderFields(order.fields) << "expected:\n"
                                                  << DescribeOrderFields(expected);
            }
        });
    }

    // Declared first because site, sitePage and photos are built from its path, and members are
    // initialised in the order of their declaration.
    TempFolder program;
    const std::string site = program.Path() + "site";
    const std::string sitePage = site + "/index.html";
    const std::string photos = program.Path() + "photos";
    // The lambda fills the options and is called on the spot. The server's lifetime has to cover a
    // whole test, which in the longer journey means two program runs and two browser runs.
    CartServerProcess cart{[] {
        CartServerOptions options;
        options.cart = true;
        options.lifetimeSeconds = 280;
        return options;
    }()};
};

// ------------------------------------------------------------- the steps

void FirstStartGuide(Journey& j, bool hideNextTime)
{
    // Queues two steps and opens nothing itself; the callbacks run later, during RunProgram, which
    // is why hideNextTime is captured by value. A step gives its name, the window to wait for, a
    // screenshot name (empty for none), a function that checks and fills the window, and one that
    // leaves it.
    j.Step(
        "first start: the guide opens before the launcher", DialogOf(IDD_STARTUP), "guide",
        [hideNextTime](IDialogWindow* w) {
            // The box must start unticked, or the click below would clear it instead of setting
            // it. Ticked, it keeps the guide away at the next start, which the second run of the
            // Tessera journey relies on.
            EXPECT_EQ(w->GetCheck(IDC_STARTUP_HIDE), 0);
            if (hideNextTime)
                WxClick(w, IDC_STARTUP_HIDE);
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); }); // 次へ
    j.Step(
        "first start: the launcher without an account", DialogOf(IDD_MAIN_MENU), "launcher-no-account",
        [](IDialogWindow* w) {
            // Until an account is entered these three entries stay disabled, so the way on goes
            // through the settings, and the next step queued must be the settings dialog.
            for (int id : {IDC_MAIN_MENU_PRODUCTS, IDC_MAIN_MENU_TEMPLATES, IDC_MAIN_MENU_PAGE_INSERT})
                EXPECT_FALSE(w->IsEnabled(id)) << id;
            EXPECT_TRUE(w->IsEnabled(IDC_MAIN_MENU_SETTINGS));
        },
        [](IDialogWindow* w) { WxClick(w, IDC_MAIN_MENU_SETTINGS); });
}

// The launcher comes back after a window opened from it is closed, so this step is queued between
// two such windows. `button` decides what opens next and must fit the step queued after it.
void LauncherWithAccount(Journey& j, const std::string& shot, int button)
{
    j.Step(
        "the launcher with the account", DialogOf(IDD_MAIN_MENU), shot,
        [](IDialogWindow* w) {
            for (int id : {IDC_MAIN_MENU_PRODUCTS, IDC_MAIN_MENU_TEMPLATES, IDC_MAIN_MENU_PAGE_INSERT})
                EXPECT_TRUE(w->IsEnabled(id)) << id;
        },
        [button](IDialogWindow* w) { WxClick(w, button); });
}

void CloseLauncher(Journey& j)
{
    j.Step("the launcher closes: 終了", DialogOf(IDD_MAIN_MENU), "", nullptr,
           [](IDialogWindow* w) { WxClick(w, IDC_MAIN_MENU_EXIT); });
}

void FirstProductList(Journey& j)
{
    // The message comes while there is no product file, so this function suits the first opening
    // of the list in a test; the second start of the Tessera journey goes straight to the list.
    j.Step("product list: the missing product file is told",
           MessageBoxSaying("商品情報ファイルが見つかりません。新規に作成します。"), "no-product-file", nullptr,
           [](IDialogWindow*) { WxAnswerMessageBox(true); });
    j.Step(
        "product list: empty at first", DialogOf(IDD_PRODUCT_LIST), "product-list-empty",
        [](IDialogWindow* w) {
            EXPECT_EQ(w->ListGetItemCount(IDC_PRODUCT_LIST_PRODUCTS), 0);
            EXPECT_FALSE(w->IsEnabled(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE));
        },
        [](IDialogWindow* w) { WxClick(w, IDC_PRODUCT_LIST_ADD); });
}

// `picture` is the colour the preview must show, or null for a product without a picture. The step
// keeps just the pointer, so the colour has to live until RunProgram has returned; the entry
// itself is copied.
void EnterProduct(Journey& j, const ProductEntry& e, const std::string& shot, const Colour* picture)
{
    j.Step(
        "product entry: " + e.id, DialogOf(IDD_PRODUCT_EDIT), shot,
        [e, picture](IDialogWindow* w) {
            EXPECT_EQ(w->GetText(IDC_PRODUCT_EDIT_ID), "");
            ProductEntry typed = e;
            // The path is taken out here so that it is typed once, by TypePicture, with the focus
            // change that brings up the preview.
            typed.image.clear();
            TypeProduct(w, typed);
            if (picture)
                TypePicture(w, e.image, *picture);
            EXPECT_EQ(w->GetText(IDC_PRODUCT_EDIT_NAME), Sjis(e.name));
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
}

void InsertIntoPage(Journey& j, const std::vector<std::string>& pickOrder, int moveUpLine,
                    const std::vector<std::string>& pageOrder)
{
    j.Step(
        "page insertion: the products chosen and put in order", DialogOf(IDD_PAGE_INSERT), "page-insert",
        [=](IDialogWindow* w) {
            EXPECT_EQ(w->ListGetItemCount(IDC_PAGE_INSERT_PRODUCTS), static_cast<int>(pickOrder.size()));
            for (const std::string& id : pickOrder) {
                // The row is looked up anew for each product because a picked one leaves the list
                // and the rows below it move up.
                const int row = RowOf(w, IDC_PAGE_INSERT_PRODUCTS, id);
                ASSERT_GE(row, 0);
                WxClickListRow(w, IDC_PAGE_INSERT_PRODUCTS, row);
                EXPECT_TRUE(w->ListIsSelected(IDC_PAGE_INSERT_PRODUCTS, row));
                WxClick(w, IDC_PAGE_INSERT_ADD);
                WxProcessEventsFor(50);
            }
            EXPECT_EQ(w->ListGetItemCount(IDC_PAGE_INSERT_PRODUCTS), 0);
            if (moveUpLine >= 0) {
                w->BoxSetCurSel(IDC_PAGE_INSERT_SELECTED, moveUpLine);
                WxClick(w, IDC_PAGE_INSERT_UP);
            }
            // The count must match before the lines are compared by index. A line starts with the
            // product number, so just that many characters are compared: for POT-010 the first 7.
            ASSERT_EQ(w->BoxGetCount(IDC_PAGE_INSERT_SELECTED), static_cast<int>(pageOrder.size()));
            for (std::size_t i = 0; i < pageOrder.size(); ++i)
                EXPECT_EQ(w->BoxGetText(IDC_PAGE_INSERT_SELECTED, static_cast<int>(i)).substr(0, pageOrder[i].size()),
                          pageOrder[i]);
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
    j.Step("page insertion: the page is handed over",
           MessageBoxSaying("HTMLエディタのソース画面に貼り付けてください。"), "hand-off", nullptr,
           [](IDialogWindow*) { WxAnswerMessageBox(true); });
}

// ------------------------------------------------------------- the journeys

TEST_F(ShopOwnerJourney, TesseraShopFromFirstStartToOrdersAtTheNewPrice)
{
    PointCartsAtStandIn();
    // teaPicture is the path of the pot's first photo, newPicture that of the one it gets later.
    // Their flat colours differ, so the preview check would notice the old photo still being
    // shown.
    const std::string teaPicture = photos + "/pot.png";
    const std::string newPicture = photos + "/pot-2026.png";
    const Colour clay{200, 90, 40};
    const Colour glaze{40, 110, 170};
    program.Write("photos/pot.png", WxEncodePicture(OneColourBmp(160, 120, clay), "png"));
    program.Write("photos/pot-2026.png", WxEncodePicture(OneColourBmp(160, 120, glaze), "png"));

    // "&", "<" and ">" in the name, and 表, whose second byte is a backslash.
    ProductEntry tea{
        "SENCHA-01", "特選 深蒸し煎茶 & 玉露 <表参道店限定>", "1290", "", "5", "日本茶", "香りの良い一番茶です。", ""};
    ProductEntry pot{"POT-010", "常滑焼 急須 朱泥", "3980", "199", "", "茶器", "職人の手挽きです。", teaPicture};
    // The tax mode given to ExpectedOrderFields; it has to agree with the rounding button pressed
    // in the settings step. The tea's tax of 64.5 yen tells this mode from rounding down, which
    // would give 1354 yen instead of 1355.
    constexpr int kRoundHalfUp = 2;

    Journey j("tessera");
    FirstStartGuide(j, true);
    j.Step(
        "basic settings: Tessera account, automatic tax, round half up", DialogOf(IDD_SETTINGS), "settings",
        [](IDialogWindow* w) {
            EXPECT_EQ(w->GetCheck(IDC_SETTINGS_TESSERA), 1);
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_SETTINGS_ACCOUNT_LABEL)), "ストアーＩＤ");
            EXPECT_FALSE(w->IsEnabled(IDC_SETTINGS_DOMAIN));
            EXPECT_FALSE(w->IsEnabled(IDC_SETTINGS_ROUND_HALF_UP));
            WxTypeText(w, IDC_SETTINGS_ACCOUNT, "7310");
            WxTypeText(w, IDC_SETTINGS_PASSWORD, "Sencha-2026");
            // This click has to come before the rounding is chosen, since the rounding button is
            // disabled until automatic tax is on.
            WxClick(w, IDC_SETTINGS_AUTO_TAX); // no reminder at the first configuration
            EXPECT_TRUE(w->IsEnabled(IDC_SETTINGS_ROUND_HALF_UP));
            WxClick(w, IDC_SETTINGS_ROUND_HALF_UP);
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
    LauncherWithAccount(j, "launcher", IDC_MAIN_MENU_PRODUCTS);
    FirstProductList(j);
    EnterProduct(j, tea, "product-entry-tea", nullptr);
    j.Step(
        "product list: the first product listed", DialogOf(IDD_PRODUCT_LIST), "",
        [](IDialogWindow* w) { EXPECT_EQ(w->ListGetItemCount(IDC_PRODUCT_LIST_PRODUCTS), 1); },
        [](IDialogWindow* w) { WxClick(w, IDC_PRODUCT_LIST_ADD); });
    EnterProduct(j, pot, "product-entry-pot", &clay);
    j.Step(
        "product list: both products, the newest first", DialogOf(IDD_PRODUCT_LIST), "product-list",
        [](IDialogWindow* w) {
            // The pot was entered second and so comes first, which leaves the tea in row 1. Its
            // name is read back whole to show that the markup characters and the backslash byte
            // survived the dialog and the list.
            EXPECT_EQ(ListColumn(w, IDC_PRODUCT_LIST_PRODUCTS, 0), (std::vector<std::string>{"POT-010", "SENCHA-01"}));
            EXPECT_EQ(ListColumn(w, IDC_PRODUCT_LIST_PRODUCTS, 1)[1], "特選 深蒸し煎茶 & 玉露 <表参道店限定>");
        },
        [](IDialogWindow* w) { WxClick(w, IDC_PRODUCT_LIST_EXIT); });
    LauncherWithAccount(j, "", IDC_MAIN_MENU_TEMPLATES);
    j.Step(
        "template selection: the card layout for products", DialogOf(IDD_TEMPLATE_SELECT), "templates-product",
        [](IDialogWindow* w) {
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_TEMPLATE_SELECT_CURRENT)), "横長リスト");
            WxClick(w, IDC_TEMPLATE_SELECT_PICTURE_1);
            WxProcessEventsFor(100);
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_TEMPLATE_SELECT_CURRENT)), "縦長カード");
        },
        [](IDialogWindow* w) { WxClickTab(w, IDC_TEMPLATE_SELECT_TABS, 1); });
    j.Step(
        "template selection: three across for the page", DialogOf(IDD_TEMPLATE_SELECT), "templates-page",
        [](IDialogWindow* w) {
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_TEMPLATE_SELECT_CURRENT)), "1列リスト");
            WxClick(w, IDC_TEMPLATE_SELECT_PICTURE_1);
            WxProcessEventsFor(100);
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_TEMPLATE_SELECT_CURRENT)), "3列グリッド");
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
    LauncherWithAccount(j, "", IDC_MAIN_MENU_PAGE_INSERT);
    // Listed newest first; picked tea first, then the pot moved above it.
    InsertIntoPage(j, {"SENCHA-01", "POT-010"}, 1, {"POT-010", "SENCHA-01"});
    CloseLauncher(j);
    ASSERT_TRUE(RunProgram(j)) << j.FailedStep();

    // An ASSERT inside the lambda leaves only the lambda, so the result of Outside is asserted as
    // well to stop the test.
    ASSERT_TRUE(j.Outside("the handed-over page saved as the site's page", [&] {
        ASSERT_TRUE(fs::exists(program.File(kHandOffFileName)));
        SaveAsSitePage(program.File(kHandOffFileName), sitePage);
        const std::string page = ReadWholeFile(sitePage);
        // Round half up: 1290 yen and 64.5 yen of tax make 1355 yen.
        EXPECT_NE(page.find("<!--VIEWPRC-->1355<!--/VIEWPRC-->"), std::string::npos);
        // The program hands the picture over by its full path; SaveAsSitePage has copied it beside
        // the page and cut the address down to the file name.
        EXPECT_NE(page.find("src=\"pot.png\""), std::string::npos);
        EXPECT_LT(page.find("POT-010"), page.find("SENCHA-01"));
    }));
    OrderFromSitePage(j, "Chromium orders each product from the site page", {pot.AsProduct(), tea.AsProduct()},
                      kRoundHalfUp, "/7310/cart.cgi", 0);
    ASSERT_FALSE(j.Failed()) << j.FailedStep();

    // A new price, tax and photo for the pot; the page update brings the
    // site's page up to date.
    ProductEntry newPot = pot;
    // The number stays POT-010, since that is how the page update finds the product in the page.
    // The photo gets a new file name, so the update has to change the address as well as bring the
    // file.
    newPot.price = "4280";
    newPot.tax = "214";
    newPot.image = newPicture;
    // These steps are queued on the same journey after its first run and wait for the second
    // RunProgram. No settings or missing-file message is expected, because the first run stored
    // the account and the products.
    j.Step("second start: the launcher without the guide", DialogOf(IDD_MAIN_MENU), "second-start", nullptr,
           [](IDialogWindow* w) { WxClick(w, IDC_MAIN_MENU_PRODUCTS); });
    j.Step(
        "product list: the pot chosen for a change", DialogOf(IDD_PRODUCT_LIST), "",
        [](IDialogWindow* w) {
            const int row = RowOf(w, IDC_PRODUCT_LIST_PRODUCTS, "POT-010");
            ASSERT_GE(row, 0);
            WxClickListRow(w, IDC_PRODUCT_LIST_PRODUCTS, row);
            EXPECT_TRUE(w->ListIsSelected(IDC_PRODUCT_LIST_PRODUCTS, row));
        },
        [](IDialogWindow* w) { WxClick(w, IDC_PRODUCT_LIST_CHANGE); });
    j.Step(
        "product entry: the pot at its new price, with a new photo", DialogOf(IDD_PRODUCT_EDIT),
        "product-entry-new-price",
        [&](IDialogWindow* w) {
            EXPECT_EQ(w->GetText(IDC_PRODUCT_EDIT_PRICE), "3980");
            EXPECT_EQ(w->GetText(IDC_PRODUCT_EDIT_IMAGE), teaPicture);
            WxTypeText(w, IDC_PRODUCT_EDIT_PRICE, newPot.price);
            WxTypeText(w, IDC_PRODUCT_EDIT_TAX, newPot.tax);
            TypePicture(w, newPicture, glaze);
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
    j.Step(
        "product list: the new price listed", DialogOf(IDD_PRODUCT_LIST), "product-list-new-price",
        [](IDialogWindow* w) {
            const int row = RowOf(w, IDC_PRODUCT_LIST_PRODUCTS, "POT-010");
            ASSERT_GE(row, 0);
            EXPECT_EQ(w->ListGetItemText(IDC_PRODUCT_LIST_PRODUCTS, row, 2), "4280");
        },
        [](IDialogWindow* w) { WxClick(w, IDC_PRODUCT_LIST_PAGE_UPDATE); });
    j.Step(
        "page update: the site folder chosen in the folder browser", FolderBrowser(), "folder-browser",
        [&](IDialogWindow*) {
            EXPECT_EQ(WxFolderBrowserTitleUtf8(),
                      "更新する商品のホームページファイルを保存しているフォルダを選択してください");
            EXPECT_TRUE(WxFolderBrowserGoTo(site));
            WxProcessEventsFor(1000); // the browser reads the folder in the background
        },
        [&](IDialogWindow*) { EXPECT_EQ(WxFolderBrowserChoose(), site); });
    j.Step(
        "page update: the site page ticked", DialogOf(IDD_SELECT_FILE), "select-file",
        [&](IDialogWindow* w) {
            // By now the site folder holds index.html and pot.png, so a count of 1 shows that the
            // picture is not offered. The page has to be ticked by hand because the dialog selects
            // nothing by itself.
            ASSERT_EQ(w->BoxGetCount(IDC_SELECT_FILE_FILES), 1);
            EXPECT_EQ(w->BoxGetText(IDC_SELECT_FILE_FILES, 0), sitePage);
            w->BoxSetCheck(IDC_SELECT_FILE_FILES, 0, 1);
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
    j.Step("page update: confirmed", MessageBoxSaying("現在、登録の商品情報に更新します。"), "confirm-update", nullptr,
           [](IDialogWindow*) { WxAnswerMessageBox(true); });
    j.Step(
        "page update: the log tells what was updated", LogWindowDone(), "update-log",
        [&](IDialogWindow* w) {
            const std::string log = sjis::ToUtf8(w->GetText(IDC_LOG_TEXT));
            EXPECT_NE(log.find(sitePage + "\r\n"), std::string::npos) << log;
            EXPECT_NE(log.find("商品番号:POT-010を更新しました。"), std::string::npos) << log;
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
    j.Step("product list: closed after the update", DialogOf(IDD_PRODUCT_LIST), "", nullptr,
           [](IDialogWindow* w) { WxClick(w, IDC_PRODUCT_LIST_EXIT); });
    CloseLauncher(j);
    ASSERT_TRUE(RunProgram(j)) << j.FailedStep();

    ASSERT_TRUE(j.Outside("the updated page holds the new price and its photo beside it", [&] {
        const std::string page = ReadWholeFile(sitePage);
        // 4280 yen and 214 yen of tax make 4494 yen for the pot. The tea's 1355 yen must still be
        // there, as nothing about the tea was changed.
        EXPECT_NE(page.find("<!--VIEWPRC-->4494<!--/VIEWPRC-->"), std::string::npos);
        EXPECT_NE(page.find("src=\"pot-2026.png\""), std::string::npos);
        // The update itself must have copied the photo into the site: SaveAsSitePage is not called
        // a second time.
        EXPECT_EQ(ReadWholeFile(site + "/pot-2026.png"), ReadWholeFile(newPicture));
        EXPECT_NE(page.find("<!--VIEWPRC-->1355<!--/VIEWPRC-->"), std::string::npos);
    }));
    // The server still holds the two orders of the first pass, so the new ones begin at index 2.
    // The tea is ordered again to show that its part of the page still works after the update.
    OrderFromSitePage(j, "Chromium orders again from the reloaded page", {newPot.AsProduct(), tea.AsProduct()},
                      kRoundHalfUp, "/7310/cart.cgi", 2);
    EXPECT_FALSE(j.Failed()) << j.FailedStep();
}

TEST_F(ShopOwnerJourney, PallasShopOrdersAtItsDomain)
{
    PointCartsAtStandIn();
    // The tax given is not posted: automatic tax stays off.
    ProductEntry cup{"CUP-7", "萩焼 湯呑み & 茶托 <二客組>", "3200", "160", "3", "器", "", ""};

    Journey j("pallas");
    FirstStartGuide(j, false);
    j.Step(
        "basic settings: Pallas account with its domain", DialogOf(IDD_SETTINGS), "settings",
        [](IDialogWindow* w) {
            WxClick(w, IDC_SETTINGS_PALLAS);
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_SETTINGS_ACCOUNT_LABEL)), "ユーザ名");
            EXPECT_TRUE(w->IsEnabled(IDC_SETTINGS_DOMAIN));
            WxTypeText(w, IDC_SETTINGS_ACCOUNT, "20481");
            WxTypeText(w, IDC_SETTINGS_PASSWORD, "Hagi-yaki");
            WxTypeText(w, IDC_SETTINGS_DOMAIN, "chaya-example.jp");
        },
        [](IDialogWindow* w) { WxClick(w, IDOK); });
    LauncherWithAccount(j, "launcher", IDC_MAIN_MENU_PRODUCTS);
    FirstProductList(j);
    EnterProduct(j, cup, "product-entry", nullptr);
    j.Step(
        "product list: the product listed", DialogOf(IDD_PRODUCT_LIST), "product-list",
        [](IDialogWindow* w) { EXPECT_EQ(w->ListGetItemCount(IDC_PRODUCT_LIST_PRODUCTS), 1); },
        [](IDialogWindow* w) { WxClick(w, IDC_PRODUCT_LIST_EXIT); });
    LauncherWithAccount(j, "", IDC_MAIN_MENU_PAGE_INSERT);
    InsertIntoPage(j, {"CUP-7"}, -1, {"CUP-7"});
    CloseLauncher(j);
    ASSERT_TRUE(RunProgram(j)) << j.FailedStep();

    ASSERT_TRUE(j.Outside("the handed-over page saved as the site's page",
                          [&] { SaveAsSitePage(program.File(kHandOffFileName), sitePage); }));
    // Tax mode 0 goes with automatic tax left off in the settings. The path carries the domain
    // typed there, not the account number 20481.
    OrderFromSitePage(j, "Chromium orders the product from the site page", {cup.AsProduct()}, 0,
                      "/chaya-example.jp/cart.cgi", 0);
    EXPECT_FALSE(j.Failed()) << j.FailedStep();
}

// The walk itself: a window that does not come up ends it under the step's
// name, the program's windows are closed (the program ends), and the
// screenshots of the steps before it stay.
Journey* g_pGivingUp = nullptr;
// Starts as true so that the check after the walk proves RunProgram came back with false.
bool g_bWalked = true;

TEST_F(ShopOwnerJourney, AWindowThatDoesNotComeUpEndsTheWalkUnderItsStepsName)
{
    Journey j("gives-up");
    // The last step is meant to run into this limit, so a short one keeps the test quick; the
    // steps before it have to come up within it too.
    j.SetWaitLimit(2000);
    FirstStartGuide(j, false);
    j.Step("basic settings left as they are", DialogOf(IDD_SETTINGS), "", nullptr,
           [](IDialogWindow* w) { WxClick(w, IDCANCEL); });
    j.Step("the launcher still without an account", DialogOf(IDD_MAIN_MENU), "", nullptr,
           [](IDialogWindow* w) { WxClick(w, IDC_MAIN_MENU_MASCOT); });
    // Both callbacks may be null because this step's window does not come: the mascot has opened
    // the guide, and that is the dialog the failure message names.
    j.Step("the product list, where the guide is", DialogOf(IDD_PRODUCT_LIST), "never", nullptr, nullptr);
    g_pGivingUp = &j;
    // The failure is wanted here: the macro catches it, expects exactly one containing this text,
    // and keeps it from failing the test.
    EXPECT_NONFATAL_FAILURE(g_bWalked = RunProgram(*g_pGivingUp),
                            "step \"the product list, where the guide is\" failed: its window did not come up; "
                            "on the screen: dialog 136");
    EXPECT_FALSE(g_bWalked);
    EXPECT_EQ(j.FailedStep(), "the product list, where the guide is");
    EXPECT_EQ(WxTopModalWindow(), nullptr);
    const std::string shots = std::string(VITRINE_SCREENSHOT_DIR) + "/journey-gives-up-";
    EXPECT_TRUE(fs::exists(shots + "01-guide.png"));
    EXPECT_TRUE(fs::exists(shots + "02-launcher-no-account.png"));
    EXPECT_FALSE(fs::exists(shots + "03-never.png"));
    // Nothing more is walked once a step has failed.
    EXPECT_FALSE(j.Outside("after the failure", [] { ADD_FAILURE() << "ran after the walk had failed"; }));
}

} // namespace
