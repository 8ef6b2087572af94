#include "app/main_menu_dlg.h"
#include "app/maker_sites.h"
#include "app/shell_fixture.h"
#include "framework/profile.h"
#include "text/encoding.h"

namespace {

const int kAccountButtons[] = {1000, 1001, 1002};

void ExpectAccountButtons(CMemoryDialog& launcher, bool enabled)
{
    for (int id : kAccountButtons)
        EXPECT_EQ(launcher.Control(id).enabled, enabled) << "button " << id;
    EXPECT_TRUE(launcher.Control(1003).enabled);
    EXPECT_TRUE(launcher.Control(1004).enabled);
}

using LauncherTest = ShellTest;

TEST_F(LauncherTest, FirstStartShowsTheGuideThenTheLauncherWithoutAccountButtons)
{
    peer.ExpectModal(136, [](CMemoryDialog& guide) { guide.Click(IDOK); });
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, false);
        EXPECT_EQ(launcher.IconId(), CMainMenuDlg::kProgramIcon);
        launcher.Click(1004);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{136, 102}));
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.m_pSettings, nullptr);
}

TEST_F(LauncherTest, ConfiguredAccountWithGuideOffOpensTheLauncherDirectly)
{
    StoreSettings("0", 0);
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, true);
        launcher.CloseBox();
    });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{102}));
}

TEST_F(LauncherTest, GuideShowsWhenSwitchedOnEvenWithAnAccount)
{
    StoreSettings("1", 1);
    peer.ExpectModal(136, [](CMemoryDialog& guide) { guide.PressEnter(); });
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, true);
        launcher.Click(1004);
    });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{136, 102}));
}

TEST_F(LauncherTest, GuideShowsWithoutAnAccountEvenWhenSwitchedOff)
{
    StoreSettings("", 0);
    peer.ExpectModal(136, [](CMemoryDialog& guide) {
        EXPECT_EQ(guide.Control(1036).check, 1);
        guide.Click(IDOK);
    });
    peer.ExpectModal(102, [](CMemoryDialog& launcher) { launcher.Click(1004); });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{136, 102}));
}

TEST_F(LauncherTest, CancelInTheGuideAtStartEndsTheRunWithoutTheLauncher)
{
    peer.ExpectModal(136, [](CMemoryDialog& guide) { guide.Click(IDCANCEL); });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{136}));
    EXPECT_FALSE(peer.ScriptsLeft());
}

TEST_F(LauncherTest, MascotShowsTheGuideAgainAndTheLauncherAfterNext)
{
    StoreSettings("0", 0);
    bool launcherHidden = false;
    peer.ExpectModal(102, [&](CMemoryDialog& launcher) {
        launcher.Click(1071);
        EXPECT_TRUE(launcher.IsDialogVisible());
        EXPECT_FALSE(launcher.Ended());
        launcher.Click(1004);
    });
    peer.ExpectModal(136, [&](CMemoryDialog& guide) {
        launcherHidden = !peer.FindWindow(102)->IsDialogVisible();
        EXPECT_EQ(guide.Control(1036).check, 1); // opened with the guide switched off
        guide.Click(IDOK);
    });
    app.InitInstance();
    EXPECT_TRUE(launcherHidden);
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{102, 136}));
}

TEST_F(LauncherTest, CancelInTheGuideFromTheMascotEndsTheRun)
{
    StoreSettings("0", 0);
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        launcher.Click(1071);
        EXPECT_TRUE(launcher.Ended());
        EXPECT_EQ(launcher.Result(), IDCANCEL);
    });
    peer.ExpectModal(136, [](CMemoryDialog& guide) { guide.Click(IDCANCEL); });
    app.InitInstance();
}

TEST_F(LauncherTest, OnlineHelpAsksFirstAndOpensTheManualOnlyOnOk)
{
    StoreSettings("0", 0);
    messages.AnswerNext(MessageAnswer::cancel);
    messages.AnswerNext(MessageAnswer::ok);
    peer.ExpectModal(102, [&](CMemoryDialog& launcher) {
        launcher.Click(1072);
        EXPECT_TRUE(peer.ShellOpened().empty());
        launcher.Click(1072);
        launcher.Click(1004);
    });
    app.InitInstance();
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, Sjis(kConnectQuestion));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::okCancel);
    EXPECT_EQ(peer.ShellOpened(), (std::vector<std::string>{kOnlineManualUrl}));
}

TEST_F(LauncherTest, ButtonsFollowTheAccountAfterTheSettingsButton)
{
    StoreSettings("0", 0);
    peer.ExpectModal(102, [&](CMemoryDialog& launcher) {
        ExpectAccountButtons(launcher, true);
        app.GetSettings()->SetAccount(""); // as if the account had gone meanwhile
        launcher.Click(1003);
        ExpectAccountButtons(launcher, false);
        app.GetSettings()->SetAccount("1");
        launcher.Click(1003);
        ExpectAccountButtons(launcher, true);
        launcher.Click(1004);
    });
    // Whatever the settings dialog's result.
    peer.ExpectModal(132, [](CMemoryDialog& settings) { settings.Click(IDCANCEL); });
    peer.ExpectModal(132, [](CMemoryDialog& settings) { settings.CloseBox(); });
    app.InitInstance();
}

TEST_F(LauncherTest, TemplateAndPageButtonsOpenTheirDialogs)
{
    StoreSettings("0", 0);
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        launcher.Click(1001);
        launcher.Click(1002);
        launcher.Click(1004);
    });
    peer.ExpectModal(130, [](CMemoryDialog& templates) { templates.Click(IDCANCEL); });
    peer.ExpectModal(131, [](CMemoryDialog& insertion) { insertion.Click(IDCANCEL); });
    app.InitInstance();
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{102, 130, 131}));
}

TEST_F(LauncherTest, FunctionsNotBuiltYetSaySo)
{
    StoreSettings("0", 0);
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        launcher.Click(1000);
        launcher.Click(1004);
    });
    app.InitInstance();
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"「商品の登録」はまだ使用できません。"}));
}

TEST_F(LauncherTest, MinimisedLauncherDrawsTheIconCentred)
{
    StoreSettings("0", 0);
    peer.ExpectModal(102, [](CMemoryDialog& launcher) {
        launcher.Resize(100, 60);
        launcher.Minimise(true);
        ASSERT_EQ(launcher.Drawing(0).size(), 1u);
        const DrawOp& icon = launcher.Drawing(0)[0];
        EXPECT_EQ(icon.kind, DrawOp::icon);
        EXPECT_EQ(icon.iconId, CMainMenuDlg::kProgramIcon);
        EXPECT_EQ(icon.where, RectAt(34, 14, 32, 32)); // (100-32+1)/2, (60-32+1)/2
        launcher.Minimise(false);
        EXPECT_TRUE(launcher.Drawing(0).empty());
        launcher.Click(1004);
    });
    app.InitInstance();
}

} // namespace
