// The basic settings, the template selection and the page insertion in real
// windows, filled as a shop owner would see them, with screenshots; and the
// hand-off of the composed page to the system clipboard.

#include "app/page_insert_dlg.h"
#include "app/plugin_app.h"
#include "app/settings_dlg.h"
#include "app/stored_catalogue.h"
#include "app/template_select_dlg.h"
#include "hbplugin/hpb_plugin_if.h"
#include "platform/profile.h"
#include "resources/resource_ids.h"
#include "settings/plugin_settings.h"
#include "support/temp_folder.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/wx/screenshot_path.h"
#include "ui/wx/wx_test_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs each step from the dialog's own modal loop, a while after the one
// before, so that what a step did is on the screen when the next one looks.
// Painting done while a step runs reaches the screen only once the step has
// returned to the loop. The first step waits for the dialog's first paint,
// which sets up part of what some dialogs show.
void RunSteps(std::vector<std::function<void(IDialogWindow*)>> steps)
{
    auto shared = std::make_shared<std::vector<std::function<void(IDialogWindow*)>>>(std::move(steps));
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [shared, next](std::size_t i) {
        if (i >= shared->size())
            return;
        WxCallLater(250, [shared, next, i] {
            IDialogWindow* w = WxTopModalWindow();
            ASSERT_NE(w, nullptr);
            if (i == 0) {
                EXPECT_TRUE(WxWaitForPaint(w, 30000));
            }
            (*shared)[i](w);
            (*next)(i + 1);
        });
    };
    (*next)(0);
}

class AppDialogsDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template set the program ships with.
        std::filesystem::copy(VITRINE_SHIPPED_TEMPLATES, std::filesystem::path(folder.Path()) / "template",
                              std::filesystem::copy_options::recursive);
        CPluginSettings settings;
        settings.Load();
        settings.SetCartService(CartService::pallas);
        settings.SetUserID("20481");
        settings.SetDomainName("chaya-example.jp");
        settings.SetPassword("Sencha-2026");
        settings.SetStock(1);
        settings.SetTaxCalc(TaxRounding::halfUp);
        settings.SetStartup(0);
        settings.Save();
    }

    static void StoreCatalogue()
    {
        StoreCatalogueFile({
            MakeProduct("T-001", "静岡煎茶 100g", "1200", "緑茶"),
            MakeProduct("T-002", "宇治抹茶 30g", "1800", "緑茶"),
            MakeProduct("T-003", "玄米茶 200g", "780", "緑茶"),
            MakeProduct("T-004", "ほうじ茶 150g", "850", "緑茶"),
            MakeProduct("T-005", "和紅茶 ティーバッグ", "980", "紅茶"),
            MakeProduct("W-101", "萩焼 湯呑み", "3200", "器"),
        });
    }

    TempFolder folder;
    CPluginApp app;
};

TEST_F(AppDialogsDisplayTest, SettingsShowTheConfiguredShop)
{
    bool checked = false;
    CSettingsDlg dlg;
    RunSteps({
        [](IDialogWindow* w) {
            EXPECT_EQ(w->GetCheck(IDC_SETTINGS_PALLAS), 1);
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_SETTINGS_ACCOUNT_LABEL)), "ユーザ名");
            EXPECT_EQ(w->GetText(IDC_SETTINGS_ACCOUNT), "20481");
            EXPECT_EQ(w->GetText(IDC_SETTINGS_DOMAIN), "chaya-example.jp");
            EXPECT_TRUE(w->IsEnabled(IDC_SETTINGS_DOMAIN));
            EXPECT_EQ(w->GetCheck(IDC_SETTINGS_ROUND_HALF_UP), 1);
            EXPECT_TRUE(w->IsEnabled(IDC_SETTINGS_ROUND_DOWN));
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("settings_pallas")));
            // Tessera: the label changes and the domain is taken out of use.
            WxClick(w, IDC_SETTINGS_TESSERA);
        },
        [&](IDialogWindow* w) {
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_SETTINGS_ACCOUNT_LABEL)), "ストアーＩＤ");
            EXPECT_FALSE(w->IsEnabled(IDC_SETTINGS_DOMAIN));
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("settings_tessera")));
            checked = true;
            WxClick(w, IDCANCEL);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(checked);
}

TEST_F(AppDialogsDisplayTest, TemplateSelectionShowsTheShippedThumbnails)
{
    WriteProfileInt("Template", "Item", 2);
    bool checked = false;
    CTemplateSelectDlg dlg;
    RunSteps({
        [](IDialogWindow* w) {
            EXPECT_TRUE(w->IsShown(IDC_TEMPLATE_SELECT_PICTURE_2));
            EXPECT_FALSE(w->IsShown(IDC_TEMPLATE_SELECT_PICTURE_3));
            EXPECT_FALSE(w->IsShown(IDC_TEMPLATE_SELECT_SCROLL));
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_TEMPLATE_SELECT_CURRENT)), "縦長カード");
            // The chosen slot's frame is grey around its thumbnail.
            Colour corner;
            EXPECT_TRUE(WxPictureColourAt(w, IDC_TEMPLATE_SELECT_PICTURE_1, 3, 3, corner));
            EXPECT_EQ(corner, (Colour{127, 127, 127}));
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("template_select_products")));
            WxClick(w, IDC_TEMPLATE_SELECT_PICTURE_2);
        },
        [&](IDialogWindow* w) {
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_TEMPLATE_SELECT_CURRENT)), "写真大きめ");
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("template_select_product_clicked")));
            // The page layouts, as by a click on their tab.
            CTabCtrl(dlg, IDC_TEMPLATE_SELECT_TABS).SetCurSel(1);
            dlg.Notify(IDC_TEMPLATE_SELECT_TABS, Notify::selChange, {1});
        },
        [&](IDialogWindow* w) {
            EXPECT_EQ(sjis::ToUtf8(w->GetText(IDC_TEMPLATE_SELECT_CURRENT)), "1列リスト");
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("template_select_pages")));
            checked = true;
            WxClick(w, IDOK);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(GetProfileInt("Template", "Item", -1), 3);
    EXPECT_EQ(GetProfileInt("Template", "Page", -1), 1);
}

TEST_F(AppDialogsDisplayTest, TemplateGridScrollsByRowAndFollowsTheThumb)
{
    // Eight product layouts: the shipped three and five more of the same files.
    const std::string products = folder.Path() + "template/product/";
    for (int n = 4; n <= 8; ++n)
        std::filesystem::copy_file(products + std::to_string(n % 3 + 1) + ".xml",
                                   products + std::to_string(n) + ".xml");
    bool checked = false;
    CTemplateSelectDlg dlg;
    RunSteps({
        [](IDialogWindow* w) {
            EXPECT_TRUE(w->IsShown(IDC_TEMPLATE_SELECT_SCROLL));
            EXPECT_TRUE(w->IsShown(IDC_TEMPLATE_SELECT_PICTURE_5));
            WxScrollAsUser(w, IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineDown);
            EXPECT_EQ(w->GetScrollPos(IDC_TEMPLATE_SELECT_SCROLL), 1);
        },
        [](IDialogWindow* w) {
            // Row 1 on top: indices 3 to 5, then 6 and 7.
            EXPECT_TRUE(w->IsShown(IDC_TEMPLATE_SELECT_PICTURE_4));
            EXPECT_FALSE(w->IsShown(IDC_TEMPLATE_SELECT_PICTURE_5));
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("template_select_scrolled")));
            WxScrollAsUser(w, IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::thumbTrack, 2);
            WxScrollAsUser(w, IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::thumbPosition, 2);
            EXPECT_EQ(w->GetScrollPos(IDC_TEMPLATE_SELECT_SCROLL), 2);
        },
        [&](IDialogWindow* w) {
            EXPECT_TRUE(w->IsShown(IDC_TEMPLATE_SELECT_PICTURE_1));
            EXPECT_FALSE(w->IsShown(IDC_TEMPLATE_SELECT_PICTURE_2));
            checked = true;
            WxClick(w, IDCANCEL);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(checked);
}

TEST_F(AppDialogsDisplayTest, PageInsertionListsTheShopAndHandsThePageToTheClipboard)
{
    StoreCatalogue();
    bool checked = false;
    std::string told;
    CPageInsertDlg dlg;
    CListCtrl products(dlg, IDC_PAGE_INSERT_PRODUCTS);
    CListBox selected(dlg, IDC_PAGE_INSERT_SELECTED);
    RunSteps({
        [&](IDialogWindow* w) {
            EXPECT_EQ(products.GetItemCount(), 6);
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("page_insert_opened")));
            // The first and the third row from the top: W-101 and T-004.
            products.SetSelected(0, true);
            products.SetSelected(2, true);
            WxClick(w, IDC_PAGE_INSERT_ADD);
            products.SetSelected(products.GetItemCount() - 1, true); // T-001
            WxClick(w, IDC_PAGE_INSERT_ADD);
        },
        [&](IDialogWindow* w) {
            EXPECT_EQ(selected.GetCount(), 3);
            EXPECT_EQ(products.GetItemCount(), 3);
            EXPECT_TRUE(SaveWxScreenshot(w, ScreenshotPath("page_insert")));
            checked = true;
            // The hand-off tells where the page went, in a message box of its own.
            WxCallLater(300, [&] { told = WxAnswerMessageBox(true); });
            WxClick(w, IDOK);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    const std::string page = folder.Read(kHandOffFileName);
    EXPECT_NE(page.find(Sjis("萩焼 湯呑み")), std::string::npos);
    EXPECT_LT(page.find("W-101"), page.find("T-001"));
    // The clipboard holds the same page, as the toolkit's text.
    EXPECT_EQ(WxClipboardTextUtf8(), sjis::ToUtf8(page));
    EXPECT_NE(told.find("HTMLエディタのソース画面に貼り付けてください。"), std::string::npos) << told;
}

TEST_F(AppDialogsDisplayTest, PageInsertionLayoutFollowsTheWindowSize)
{
    CPageInsertDlg dlg;
    WxCallAfter([&] {
        IDialogWindow* w = WxTopModalWindow();
        ASSERT_NE(w, nullptr);
        WxProcessEventsFor(200);
        const Rect client = w->GetClientRect();
        const Rect ok = w->GetRect(IDOK);
        EXPECT_EQ(ok.right, client.Width() / 2 - 16);
        EXPECT_EQ(ok.bottom, client.Height() - 7);
        EXPECT_EQ(w->GetRect(IDC_PAGE_INSERT_PRODUCTS).right, client.Width() - 62);
        WxClick(w, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace
