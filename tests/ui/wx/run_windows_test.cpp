// The windows of the page update run on the toolkit: the file selection
// listing a saved site, and the log window after a run. Screenshots go under
// the build folder.

#include "app/log_dialog.h"
#include "app/plugin_app.h"
#include "app/select_file_dlg.h"
#include "catalogue/product_list.h"
#include "platform/path.h"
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

namespace fs = std::filesystem;

namespace {

std::string Block(const std::string& id, const std::string& inner)
{
    return "<!-- PRODUCTID:" + id + " -->" + inner + "<!-- /PRODUCTID:" + id + " -->";
}

// Answers the message box that comes up within a few seconds, once.
void AnswerNextMessageBox(const std::shared_ptr<std::string>& shown, int triesLeft = 100)
{
    // An empty answer means no box was up yet, and the timer is set again. With 100 tries left
    // that makes up to 101 attempts 50 ms apart, about five seconds, after which `shown` stays
    // empty. The shared pointer keeps the string alive until the last timer has run.
    WxCallLater(50, [shown, triesLeft] {
        *shown = WxAnswerMessageBox(true);
        if (shown->empty() && triesLeft > 0)
            AnswerNextMessageBox(shown, triesLeft - 1);
    });
}

class RunWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPluginSettings* settings = app.GetSettings();
        settings->SetStock(0);
        // No tax is added to the page price, so the tea's 1200 is expected on the page as it
        // stands.
        settings->SetTaxCalc(TaxRounding::none);
        fs::create_directories(site + "/shop/2024");
        fs::create_directories(site + "/img");
        for (const char* name : {"index.html", "about.htm", "SALE.HTM", "index.html.bak", "notes.txt", "shop/tea.html",
                                 "shop/2024/summer-campaign-green-tea-and-cups.html", "shop/商品一覧.htm"})
            folder.Write(std::string("site/") + name, "<p>page</p>");
        folder.Write("site/shop/tea.html", Block("T-1", "<!--VIEWPRC-->1000<!--/VIEWPRC-->"));
        // Written over the page from the loop, this time with an opening marker and no closing
        // one, so the update of this page has to fail while shop/tea.html succeeds.
        folder.Write("site/SALE.HTM", "<!-- PRODUCTID:T-1 --><p>cut off");
        app.m_pCatalogue = new CProductList;
        CProduct tea;
        tea.SetId("T-1");
        tea.SetName(Sjis("煎茶"));
        tea.SetPrice("1200");
        app.m_pCatalogue->AddTail(tea);
    }

    // A page of the site as the program names it: with this platform's
    // separators.
    std::string InSite(std::string page) const
    {
        // A line end given along with the page passes through unchanged, so the log checks can ask
        // for a path that ends its line.
        for (char& c : page)
            if (c == '/')
                c = path::kSeparator;
        return site + path::kSeparator + page;
    }

    // `site` is built from this folder's path, so the folder has to be declared first.
    TempFolder folder;
    CPluginApp app;
    std::string site = folder.Path() + "site";
};

TEST_F(RunWindowsTest, FileSelectionListsTheSiteSortedWithTheWidestLineInReach)
{
    CSelectFile select;
    select.m_strFolder = site;
    bool checked = false;
    // Queued before DoModal, which blocks until the dialog is closed; the callback then finds the
    // dialog on top and closes it.
    WxCallAfter([&] {
        IDialogWindow* window = WxTopModalWindow();
        ASSERT_NE(window, nullptr);
        CCheckListBox list(select, IDC_SELECT_FILE_FILES);
        std::vector<std::string> lines;
        for (int i = 0; i < list.GetCount(); ++i)
            lines.push_back(list.GetText(i));
        // The order ignores case, or SALE.HTM would come before about.htm, and pages in subfolders
        // are sorted in by their whole path. index.html.bak is listed while notes.txt is not.
        EXPECT_EQ(lines, (std::vector<std::string>{InSite("about.htm"), InSite("index.html"), InSite("index.html.bak"),
                                                   InSite("SALE.HTM"),
                                                   InSite("shop/2024/summer-campaign-green-tea-and-cups.html"),
                                                   InSite("shop/tea.html"), InSite(Sjis("shop/商品一覧.htm"))}));
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetCheck(i), 0) << i;
        list.SetCheck(1, 1);
        list.SetCheck(5, 1);
        WxProcessEventsFor(200);
        EXPECT_TRUE(SaveWxScreenshot(window, ScreenshotPath("select_file_site")));
        // Set just before the dialog is closed, so the check after DoModal shows that the callback
        // ran and was not cut short by its ASSERT.
        checked = true;
        WxClick(window, IDCANCEL);
    });
    EXPECT_EQ(select.DoModal(), IDCANCEL);
    EXPECT_TRUE(checked);
}

TEST_F(RunWindowsTest, LogWindowAfterARunShowsEachReportUnderItsPage)
{
    CSelectFile select;
    select.m_strFolder = site;
    auto question = std::make_shared<std::string>();
    WxCallAfter([&] {
        IDialogWindow* window = WxTopModalWindow();
        ASSERT_NE(window, nullptr);
        CCheckListBox list(select, IDC_SELECT_FILE_FILES);
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetCheck(i, 1);
        // The timer has to be set before OK is clicked, since that click brings up the question
        // and does not go on until it is answered.
        AnswerNextMessageBox(question);
        WxClick(window, IDOK);
    });
    EXPECT_EQ(select.DoModal(), IDOK);
    EXPECT_NE(question->find("現在、登録の商品情報に更新します。"), std::string::npos) << *question;

    // The log window outlives the file selection: DoModal has already returned, and the window is
    // still reached through the app.
    CLogDialog* log = app.m_pLogDialog;
    ASSERT_NE(log, nullptr);
    WxProcessEventsFor(300);
    EXPECT_TRUE(log->IsWindowVisible());
    const std::string text = log->GetDlgItemText(IDC_LOG_TEXT);
    EXPECT_NE(text.find(InSite("SALE.HTM\r\n")), std::string::npos);
    EXPECT_NE(text.find(Sjis("置換に失敗しました。") + "\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find(InSite("shop/tea.html\r\n")), std::string::npos);
    EXPECT_NE(text.find(Sjis("商品番号:T-1を更新しました。")), std::string::npos);
    EXPECT_NE(text.find(Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n\r\n"), std::string::npos);
    // The price between its markers changes from 1000 to 1200, and the rest of the page must stay
    // as it was.
    EXPECT_EQ(folder.Read("site/shop/tea.html"), Block("T-1", "<!--VIEWPRC-->1200<!--/VIEWPRC-->"));
    EXPECT_TRUE(SaveWxScreenshot(log->Window(), ScreenshotPath("log_after_page_update")));
}

} // namespace
