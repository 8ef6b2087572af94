// The real windows: every template's controls exist with their numbers and
// texts, the launcher, the guide and the log window run on the toolkit, and
// entry checks hold at the keyboard's end. Screenshots go under the build folder.

#include "app/log_dialog.h"
#include "app/main_menu_dlg.h"
#include "app/plugin_app.h"
#include "app/startup_dlg.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "resources/resource_ids.h"
#include "settings/plugin_settings.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/peer_contract.h"
#include "ui/wx/screenshot_path.h"
#include "ui/wx/wx_test_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

INSTANTIATE_TEST_SUITE_P(Wx, PeerContractTest, ::testing::Values(PeerKind::installed));

namespace {

std::string WithoutLineBreaks(std::string text)
{
    std::erase(text, '\n');
    return text;
}

bool HasText(ControlKind kind)
{
    return kind == ControlKind::pushButton || kind == ControlKind::checkBox || kind == ControlKind::radioButton ||
           kind == ControlKind::groupBox || kind == ControlKind::label;
}

// Every control of the template exists, numbered as in the template, with
// the template's text.
void ExpectTemplateControls(IDialogWindow* window, const DialogTemplate& tmpl)
{
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const ControlTemplate& t = tmpl.controls[i];
        const WxControlInfo info = InspectWxControl(window, static_cast<int>(i));
        SCOPED_TRACE("dialog " + std::to_string(tmpl.id) + " control #" + std::to_string(i) + " id " +
                     std::to_string(t.id));
        ASSERT_TRUE(info.exists);
        if (t.id > 0) {
            EXPECT_EQ(info.windowId, t.id);
        }
        if (HasText(t.kind)) {
            EXPECT_EQ(WithoutLineBreaks(info.textUtf8), WithoutLineBreaks(sjis::ToUtf8(t.text)));
        }
        EXPECT_GT(info.rect.Width(), 0);
        EXPECT_GT(info.rect.Height(), 0);
        // A label's window holds all its lines: none falls out at its foot.
        if (t.kind == ControlKind::label) {
            EXPECT_LE(info.textHeight, info.rect.Height()) << "\"" << info.textUtf8 << "\"";
        }
    }
}

class OpenDialog : public CDialog {
public:
    explicit OpenDialog(int id) : CDialog(id)
    {
        Create();
        ShowWindow(true);
        WxProcessEventsFor(150);
    }
};

class EveryDialogTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryDialogTest, ControlsExistWithTheirNumbersAndTexts)
{
    TempFolder folder;
    OpenDialog dlg(GetParam());
    ASSERT_NE(dlg.Window(), nullptr);
    EXPECT_EQ(WxDialogCaptionUtf8(dlg.Window()), sjis::ToUtf8(dlg.GetTemplate()->caption));
    ExpectTemplateControls(dlg.Window(), *dlg.GetTemplate());
    EXPECT_TRUE(SaveWxScreenshot(dlg.Window(), ScreenshotPath("dialog_" + std::to_string(GetParam()))));
}

INSTANTIATE_TEST_SUITE_P(All, EveryDialogTest, ::testing::ValuesIn(DialogTemplateIds()));

class ShellWindowsTest : public ::testing::Test {
protected:
    void StoreSettings(const std::string& account, int startup)
    {
        CPluginSettings settings;
        settings.SetAccount(account);
        settings.SetUserID("12345");
        settings.SetStartup(startup);
        settings.Save();
    }

    TempFolder folder;
    CPluginApp app;
};

TEST_F(ShellWindowsTest, LauncherRunsModallyWithItsButtonsAndEndsByExit)
{
    StoreSettings("0", 0);
    bool checked = false;
    WxCallAfter([&] {
        IDialogWindow* launcher = WxTopModalWindow();
        ASSERT_NE(launcher, nullptr);
        WxProcessEventsFor(200);
        ExpectTemplateControls(launcher, *FindDialogTemplate(IDD_MAIN_MENU));
        for (int id : {IDC_MAIN_MENU_PRODUCTS, IDC_MAIN_MENU_TEMPLATES, IDC_MAIN_MENU_PAGE_INSERT,
                       IDC_MAIN_MENU_SETTINGS, IDC_MAIN_MENU_EXIT})
            EXPECT_TRUE(launcher->IsEnabled(id)) << id;
        EXPECT_TRUE(SaveWxScreenshot(launcher, ScreenshotPath("launcher")));
        checked = true;
        WxClick(launcher, IDC_MAIN_MENU_EXIT);
    });
    CMainMenuDlg launcher;
    launcher.DoModal();
    EXPECT_TRUE(checked);
}

// Acts on each modal window in turn as it comes up; the state outlives the
// test in case a timer fires late.
struct ModalScript {
    std::vector<int> seen;
    std::function<void(IDialogWindow*)> onGuide;
    std::function<void(IDialogWindow*)> onLauncher;
};

void WatchModalWindows(const std::shared_ptr<ModalScript>& script, int expectedTemplateSeen)
{
    WxCallLater(50, [script, expectedTemplateSeen] {
        IDialogWindow* top = WxTopModalWindow();
        const bool isGuide = top && top->HasControl(IDC_STARTUP_PICTURE);
        const bool isLauncher = top && top->HasControl(IDC_MAIN_MENU_EXIT) && !isGuide;
        if (expectedTemplateSeen == IDD_STARTUP && isGuide) {
            script->seen.push_back(IDD_STARTUP);
            WatchModalWindows(script, IDD_MAIN_MENU);
            script->onGuide(top);
        } else if (expectedTemplateSeen == IDD_MAIN_MENU && isLauncher) {
            script->seen.push_back(IDD_MAIN_MENU);
            script->onLauncher(top);
        } else if (script->seen.size() < 2) {
            WatchModalWindows(script, expectedTemplateSeen); // not up yet
        }
    });
}

TEST_F(ShellWindowsTest, FirstStartShowsTheGuideBeforeTheLauncher)
{
    auto script = std::make_shared<ModalScript>();
    script->onGuide = [](IDialogWindow* guide) { WxClick(guide, IDOK); };
    script->onLauncher = [](IDialogWindow* launcher) {
        EXPECT_FALSE(launcher->IsEnabled(IDC_MAIN_MENU_PRODUCTS));
        EXPECT_TRUE(launcher->IsEnabled(IDC_MAIN_MENU_SETTINGS));
        WxClick(launcher, IDC_MAIN_MENU_EXIT);
    };
    WatchModalWindows(script, IDD_STARTUP);
    app.InitInstance();
    app.ExitInstance();
    EXPECT_EQ(script->seen, (std::vector<int>{IDD_STARTUP, IDD_MAIN_MENU}));
}

TEST_F(ShellWindowsTest, GuideNextStoresTheTickedBox)
{
    StoreSettings("0", 1);
    WxCallAfter([&] {
        IDialogWindow* guide = WxTopModalWindow();
        ASSERT_NE(guide, nullptr);
        WxProcessEventsFor(200);
        EXPECT_EQ(guide->GetCheck(IDC_STARTUP_HIDE), 0);
        WxClick(guide, IDC_STARTUP_HIDE);
        WxProcessEventsFor(50);
        EXPECT_TRUE(SaveWxScreenshot(guide, ScreenshotPath("guide")));
        WxClick(guide, IDOK);
    });
    CStartupDlg guide;
    EXPECT_EQ(guide.DoModal(), IDOK);
    EXPECT_EQ(GetProfileInt("Splash", "Startup", -1), 0);
}

TEST_F(ShellWindowsTest, LogWindowShowsLinesWithCrLfAndHidesOnOk)
{
    CLogDialog* log = app.GetLogDialog();
    log->AddLine(Sjis("ホームページの商品情報の更新を開始します。"));
    log->AddLine("done\r\n");
    WxProcessEventsFor(200);
    const std::string text = log->GetDlgItemText(IDC_LOG_TEXT);
    EXPECT_NE(text.find(Sjis("開始します。\r\n")), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "done\r\n\r\n");
    EXPECT_TRUE(log->IsWindowVisible());
    ExpectTemplateControls(log->Window(), *FindDialogTemplate(IDD_LOG));
    EXPECT_TRUE(SaveWxScreenshot(log->Window(), ScreenshotPath("log")));
    WxClick(log->Window(), IDOK);
    EXPECT_FALSE(log->IsWindowVisible());
    EXPECT_EQ(app.GetLogDialog(), log);
    EXPECT_TRUE(log->IsWindowVisible());
}

TEST(WxEntryTest, TypingBeyondTheByteLimitKeepsWhatFitsAndOutsideShiftJisIsRefused)
{
    TempFolder folder;
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    CEdit price(dlg, IDC_PRODUCT_EDIT_PRICE);
    price.LimitText(6);
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_PRICE, "123");
    EXPECT_EQ(price.GetWindowText(), "123");
    // As the platform's edit box: what fits of the new text is kept.
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_PRICE, "1234567");
    EXPECT_EQ(price.GetWindowText(), "123456");
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_PRICE, "12あい"); // six bytes in Shift-JIS
    EXPECT_EQ(price.GetWindowText(), Sjis("12あい"));
    // Cut at a whole character: five bytes, not half of う.
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_PRICE, "1あいう");
    EXPECT_EQ(price.GetWindowText(), Sjis("1あい"));
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_PRICE, "");
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_PRICE, "２４８０"); // full width: eight bytes
    EXPECT_EQ(price.GetWindowText(), Sjis("２４８"));
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_NAME, "商品");
    WxTypeText(dlg.Window(), IDC_PRODUCT_EDIT_NAME, "商品\xF0\x9F\x98\x80"); // an emoji
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PRODUCT_EDIT_NAME), Sjis("商品"));
}

TEST(WxFileDialogTest, PatternsMatchFileNamesWhateverTheirLetterCase)
{
    // The toolkit matches patterns case-sensitively; the platform's Open
    // dialog shows IMG_0001.JPG for "*.jpg".
    EXPECT_EQ(WxFileDialogWildcardUtf8(Sjis("画像|*.bmp;*.jpeg|全て(*.*)|*.*|")),
              "画像|*.[bB][mM][pP];*.[jJ][pP][eE][gG]|全て(*.*)|*.*");
}

} // namespace

namespace {

// A paint handler in the manner of the template grid: raises each frame,
// draws into it and sets a text. Painting must settle, not feed itself.
class GridPaintDlg : public CDialog {
public:
    GridPaintDlg() : CDialog(IDD_TEMPLATE_SELECT)
    {
        On(0, Notify::paint, &GridPaintDlg::OnPaint);
        Create();
        ShowWindow(true);
    }
    int m_nPaints = 0;

private:
    void OnPaint()
    {
        ++m_nPaints;
        for (int id : {IDC_TEMPLATE_SELECT_PICTURE_0, IDC_TEMPLATE_SELECT_PICTURE_3, IDC_TEMPLATE_SELECT_PICTURE_1,
                       IDC_TEMPLATE_SELECT_PICTURE_4, IDC_TEMPLATE_SELECT_PICTURE_2, IDC_TEMPLATE_SELECT_PICTURE_5}) {
            CWnd frame = GetDlgItem(id);
            frame.BringWindowToTop();
            CClientDC dc(*this, id);
            dc.Rectangle(dc.ClientRect(), {0, 0, 0}, 2, {127, 127, 127});
            frame.ShowWindow(true);
        }
        SetDlgItemText(IDC_TEMPLATE_SELECT_CURRENT, Sjis("テンプレート"));
    }
};

// Image bytes that stay where they are: a freed picture's bytes and the next
// picture's may lie at the same address.
std::shared_ptr<const std::string> At(const std::optional<std::string>& cell)
{
    return std::shared_ptr<const std::string>(std::shared_ptr<const std::string>(), &*cell);
}

TEST(WxPaintTest, PictureDrawnIsTheCurrentOneEvenAtAnEarlierOnesAddress)
{
    TempFolder folder;
    OpenDialog dlg(IDD_TEMPLATE_SELECT);
    const auto drawAndRead = [&](const std::shared_ptr<const std::string>& image) {
        {
            CClientDC dc(dlg, IDC_TEMPLATE_SELECT_PICTURE_0);
            dc.DrawImage(image, RectAt(4, 4, 24, 24));
        }
        Colour c;
        EXPECT_TRUE(WxPictureColourAt(dlg.Window(), IDC_TEMPLATE_SELECT_PICTURE_0, 16, 16, c));
        return c;
    };
    const Colour red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    std::optional<std::string> first(OneColourBmp(8, 8, red.red, red.green, red.blue));
    const std::optional<std::string> second(OneColourBmp(8, 8, green.red, green.green, green.blue));
    EXPECT_EQ(drawAndRead(At(first)), red);
    EXPECT_EQ(drawAndRead(At(second)), green);
    // The first picture is gone; the third one takes its place in memory.
    first.reset();
    first.emplace(OneColourBmp(8, 8, blue.red, blue.green, blue.blue));
    EXPECT_EQ(drawAndRead(At(first)), blue);
}

// Scrolls the grid rows in the manner of the template selection: one row a
// line, two a page, the thumb left where the program puts it.
class RowScrollDlg : public CDialog {
public:
    RowScrollDlg() : CDialog(IDD_TEMPLATE_SELECT)
    {
        On(IDC_TEMPLATE_SELECT_SCROLL, Notify::scroll, &RowScrollDlg::OnScroll);
        Create();
        ShowWindow(true);
        m_rows.SetScrollRange(0, 4);
        m_rows.SetScrollPos(0);
    }
    CScrollBar m_rows{*this, IDC_TEMPLATE_SELECT_SCROLL};

private:
    void OnScroll(const NotifyArgs& args)
    {
        const int pos = m_rows.GetScrollPos();
        switch (static_cast<ScrollRequest>(args.value)) {
        case ScrollRequest::lineDown:
            m_rows.SetScrollPos(pos + 1);
            break;
        case ScrollRequest::lineUp:
            m_rows.SetScrollPos(pos - 1);
            break;
        case ScrollRequest::pageDown:
            m_rows.SetScrollPos(pos + 2);
            break;
        default:
            break;
        }
    }
};

TEST(WxScrollBarTest, RequestsFindThePositionWhereTheProgramLeftIt)
{
    TempFolder folder;
    RowScrollDlg dlg;
    WxScrollAsUser(dlg.Window(), IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineDown);
    EXPECT_EQ(dlg.m_rows.GetScrollPos(), 1); // one line, not the toolkit's step and then ours
    WxScrollAsUser(dlg.Window(), IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::pageDown);
    EXPECT_EQ(dlg.m_rows.GetScrollPos(), 3);
    WxScrollAsUser(dlg.Window(), IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineUp);
    EXPECT_EQ(dlg.m_rows.GetScrollPos(), 2);
    // A thumb dragged and let go where the program sets nothing goes back.
    WxScrollAsUser(dlg.Window(), IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::thumbTrack, 4);
    WxScrollAsUser(dlg.Window(), IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::thumbPosition, 4);
    EXPECT_EQ(dlg.m_rows.GetScrollPos(), 2);
}

TEST(WxPaintTest, PaintHandlerThatRaisesAndDrawsSettles)
{
    TempFolder folder;
    GridPaintDlg dlg;
    WxProcessEventsFor(500);
    const int settled = dlg.m_nPaints;
    EXPECT_GE(settled, 1);
    // A handler that fed itself repainted about fifty times a second here; a
    // busy machine may add an expose or two.
    WxProcessEventsFor(500);
    EXPECT_LE(dlg.m_nPaints - settled, 4);
    dlg.Invalidate();
    WxProcessEventsFor(200);
    EXPECT_GT(dlg.m_nPaints, settled);
    EXPECT_TRUE(SaveWxScreenshot(dlg.Window(), ScreenshotPath("grid_paint")));
}

} // namespace

namespace {

// Enter in a dialog without a default button gives the OK command, which
// ends the dialog, as on the platform.
int RunAndPress(WxTestKey key)
{
    CDialog dlg(IDD_PRODUCT_LIST);
    WxCallLater(100, [&dlg, key] {
        dlg.GotoDlgCtrl(IDC_PRODUCT_LIST_PRODUCTS); // not a button, which would take Enter itself
        WxProcessEventsFor(50);
        WxPressKey(dlg.Window(), key);
    });
    return dlg.DoModal();
}

TEST(WxKeysTest, EnterAndEscEndTheDialogByTheirCommands)
{
    TempFolder folder;
    EXPECT_EQ(RunAndPress(WxTestKey::enter), IDOK);
    EXPECT_EQ(RunAndPress(WxTestKey::escape), IDCANCEL);
}

} // namespace

namespace {

TEST(WxMessageBoxTest, CaptionIsTheApplicationTitleAndOnlyCancelMeansNo)
{
    std::string shown;
    WxCallLater(200, [&shown] { shown = WxAnswerMessageBox(false); });
    EXPECT_FALSE(AskOkCancel(Sjis("インターネットに接続して、\nよろしいですか")));
    EXPECT_EQ(shown, "ルモラ\nインターネットに接続して、\nよろしいですか");
    WxCallLater(200, [&shown] { shown = WxAnswerMessageBox(true); });
    EXPECT_TRUE(AskOkCancel("?"));
    WxCallLater(200, [] { WxAnswerMessageBox(true); });
    ShowMessage(Sjis("商品が選択されていません。"));
}

} // namespace
