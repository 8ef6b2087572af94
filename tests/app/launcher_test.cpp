/*
 * Starts the application against a scripted in-memory dialog peer and checks which dialogs run, in
 * what order, and how the launcher's buttons behave. The dialogs run inside app.InitInstance(), so
 * a test stores its settings, queues its dialog scripts and message answers, and only then makes
 * that call. A dialog opened by a click runs nested in that click, and its script has finished
 * when the click returns. ModalRuns() lists the dialogs in the order they were opened, so an
 * unexpected or missing one breaks the comparison.
 */
#include "app/main_menu_dlg.h"
#include "app/maker_sites.h"
#include "app/shell_fixture.h"
#include "platform/profile.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"

namespace {

const int kAccountButtons[] = {IDC_MAIN_MENU_PRODUCTS, IDC_MAIN_MENU_TEMPLATES, IDC_MAIN_MENU_PAGE_INSERT};

// Settings and exit are expected to stay enabled in both states, since without an account the user
// must still be able to enter one or leave.
void ExpectAccountButtons(CMemoryDialog& launcher, bool enabled)
{
    for (int id : kAccountButtons)
        EXPECT_EQ(launcher.Control(id).enabled, enabled) << "button " << id;
    EXPECT_TRUE(launcher.Control(IDC_MAIN_MENU_SETTINGS).enabled);
    EXPECT_TRUE(launcher.Control(IDC_MAIN_MENU_EXIT).enabled);
}

using LauncherTest = ShellTest;

// No settings are stored here, which stands for a program that was never configured.
TEST_F(LauncherTest, FirstStartShowsTheGuideThenTheLauncherWithoutAccountButtons)
{
    peer.ExpectModal(IDD_STARTUP, [](CMemoryDialog& guide) { guide.Click(IDOK); });
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, false);
        EXPECT_EQ(launcher.IconId(), IDI_APP);
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    // False is the normal result: the launcher has already run and closed inside the call, so no
    // message loop is to follow.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_STARTUP, IDD_MAIN_MENU}));
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.m_pSettings, nullptr);
}

TEST_F(LauncherTest, ConfiguredAccountWithGuideOffOpensTheLauncherDirectly)
{
    // The first argument makes an account exist, the second switches the guide on (1) or off (0).
    StoreSettings("0", 0);
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, true);
        launcher.CloseBox();
    });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_MAIN_MENU}));
}

TEST_F(LauncherTest, GuideShowsWhenSwitchedOnEvenWithAnAccount)
{
    StoreSettings("1", 1);
    // Enter must act like the OK button, or the launcher's script would never run.
    peer.ExpectModal(IDD_STARTUP, [](CMemoryDialog& guide) { guide.PressEnter(); });
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, true);
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_STARTUP, IDD_MAIN_MENU}));
}

TEST_F(LauncherTest, GuideShowsWithoutAnAccountEvenWhenSwitchedOff)
{
    StoreSettings("", 0);
    peer.ExpectModal(IDD_STARTUP, [](CMemoryDialog& guide) {
        // The box is the switch inverted: a stored 0 (guide off) shows as checked, although the
        // missing account forces the guide open.
        EXPECT_EQ(guide.Control(IDC_STARTUP_HIDE).check, 1);
        guide.Click(IDOK);
    });
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) { launcher.Click(IDC_MAIN_MENU_EXIT); });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_STARTUP, IDD_MAIN_MENU}));
}

TEST_F(LauncherTest, CancelInTheGuideAtStartEndsTheRunWithoutTheLauncher)
{
    peer.ExpectModal(IDD_STARTUP, [](CMemoryDialog& guide) { guide.Click(IDCANCEL); });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_STARTUP}));
    // Guards against a launcher that was opened and left waiting for a script.
    EXPECT_FALSE(peer.ScriptsLeft());
}

TEST_F(LauncherTest, MascotShowsTheGuideAgainAndTheLauncherAfterNext)
{
    StoreSettings("0", 0);
    // Taken inside the guide's script, the one moment at which the launcher should be hidden, and
    // checked once the run is over.
    bool launcherHidden = false;
    peer.ExpectModal(IDD_MAIN_MENU, [&](CMemoryDialog& launcher) {
        launcher.Click(IDC_MAIN_MENU_MASCOT);
        // The guide has come and gone within the click above, so the launcher must be visible
        // again and still running.
        EXPECT_TRUE(launcher.IsDialogVisible());
        EXPECT_FALSE(launcher.Ended());
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    peer.ExpectModal(IDD_STARTUP, [&](CMemoryDialog& guide) {
        launcherHidden = !peer.FindWindow(IDD_MAIN_MENU)->IsDialogVisible();
        EXPECT_EQ(guide.Control(IDC_STARTUP_HIDE).check, 1); // opened with the guide switched off
        guide.Click(IDOK);
    });
    app.InitInstance();
    EXPECT_TRUE(launcherHidden);
    // The launcher comes first because it was opened first; it is still running while the guide is
    // shown.
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_MAIN_MENU, IDD_STARTUP}));
}

TEST_F(LauncherTest, CancelInTheGuideFromTheMascotEndsTheRun)
{
    StoreSettings("0", 0);
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) {
        launcher.Click(IDC_MAIN_MENU_MASCOT);
        // No exit click is needed: the guide's cancel passes through the mascot button and ends
        // the launcher with IDCANCEL.
        EXPECT_TRUE(launcher.Ended());
        EXPECT_EQ(launcher.Result(), IDCANCEL);
    });
    peer.ExpectModal(IDD_STARTUP, [](CMemoryDialog& guide) { guide.Click(IDCANCEL); });
    app.InitInstance();
}

TEST_F(LauncherTest, OnlineHelpAsksFirstAndOpensTheManualOnlyOnOk)
{
    StoreSettings("0", 0);
    // Answers are used up in the order they are queued: the first help click is refused, the
    // second accepted.
    messages.AnswerNext(MessageAnswer::cancel);
    messages.AnswerNext(MessageAnswer::ok);
    peer.ExpectModal(IDD_MAIN_MENU, [&](CMemoryDialog& launcher) {
        launcher.Click(IDC_MAIN_MENU_HELP);
        EXPECT_TRUE(peer.ShellOpened().empty());
        launcher.Click(IDC_MAIN_MENU_HELP);
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    app.InitInstance();
    // The question is put again on every click; an earlier answer is not remembered.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, Sjis(kConnectQuestion));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::okCancel);
    EXPECT_EQ(peer.ShellOpened(), (std::vector<std::string>{kOnlineManualUrl}));
}

TEST_F(LauncherTest, ButtonsFollowTheAccountAfterTheSettingsButton)
{
    StoreSettings("0", 0);
    peer.ExpectModal(IDD_MAIN_MENU, [&](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, true);
        app.GetSettings()->SetCartService(CartService::none); // as if the account had gone meanwhile
        // The settings dialog is cancelled, so the change of the buttons can only come from the
        // launcher reading the account again when the dialog returns.
        launcher.Click(IDC_MAIN_MENU_SETTINGS);
        ExpectAccountButtons(launcher, false);
        app.GetSettings()->SetCartService(CartService::pallas);
        launcher.Click(IDC_MAIN_MENU_SETTINGS);
        ExpectAccountButtons(launcher, true);
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    // Whatever the settings dialog's result.
    peer.ExpectModal(IDD_SETTINGS, [](CMemoryDialog& settings) { settings.Click(IDCANCEL); });
    // The second of two scripts for the same dialog, one for each click on the settings button.
    peer.ExpectModal(IDD_SETTINGS, [](CMemoryDialog& settings) { settings.CloseBox(); });
    app.InitInstance();
}

TEST_F(LauncherTest, TemplateAndPageButtonsOpenTheirDialogs)
{
    StoreSettings("0", 0);
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        launcher.Click(IDC_MAIN_MENU_TEMPLATES);
        launcher.Click(IDC_MAIN_MENU_PAGE_INSERT);
        launcher.Click(1004);
    });
    peer.ExpectModal(IDD_TEMPLATE_SELECT, [](CMemoryDialog& templates) { templates.Click(IDCANCEL); });
    peer.ExpectModal(IDD_PAGE_INSERT, [](CMemoryDialog& insertion) { insertion.Click(IDCANCEL); });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_MAIN_MENU, IDD_TEMPLATE_SELECT, IDD_PAGE_INSERT}));
}

TEST_F(LauncherTest, ProductButtonOpensTheProductList)
{
    StoreSettings("0", 0);
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) {
        launcher.Click(IDC_MAIN_MENU_PRODUCTS);
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& list) { list.Click(IDC_PRODUCT_LIST_EXIT); });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_MAIN_MENU, IDD_PRODUCT_LIST}));
    // The catalogue belongs to the application, so it is still there after the list dialog has
    // closed.
    EXPECT_NE(app.m_pCatalogue, nullptr);
}

TEST_F(LauncherTest, MinimisedLauncherDrawsTheIconCentred)
{
    StoreSettings("0", 0);
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) {
        launcher.Resize(100, 60);
        launcher.Minimise(true);
        // ASSERT leaves the script at once on failure, which keeps the index 0 below from reaching
        // into an empty drawing.
        ASSERT_EQ(launcher.Drawing(0).size(), 1u);
        const DrawOp& icon = launcher.Drawing(0)[0];
        EXPECT_EQ(icon.kind, DrawOp::icon);
        EXPECT_EQ(icon.iconId, IDI_APP);
        // Integer division gives 69/2 = 34 and 29/2 = 14.
        EXPECT_EQ(icon.where, RectAt(34, 14, 32, 32)); // (100-32+1)/2, (60-32+1)/2
        launcher.Minimise(false);
        // Once restored, the launcher must draw nothing itself, or the icon would lie over its
        // controls.
        EXPECT_TRUE(launcher.Drawing(0).empty());
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    app.InitInstance();
}

} // namespace
