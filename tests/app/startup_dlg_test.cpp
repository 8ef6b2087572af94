#include "app/maker_sites.h"
#include "app/shell_fixture.h"
#include "app/startup_dlg.h"
#include "platform/profile.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"

namespace {

class StartupDlgTest : public ShellTest {
protected:
    int StoredStartup() { return GetProfileInt("Splash", "Startup", -1); }

    int RunGuide(const CMemoryUiPeer::Script& script)
    {
        peer.ExpectModal(IDD_STARTUP, script);
        CStartupDlg guide;
        return guide.DoModal();
    }
};

struct NextCase {
    int stored;
    int shownTick;
    bool toggle;
    int storedAfterNext;
};

class StartupDlgNextTest : public StartupDlgTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(StartupDlgNextTest, BoxShowsTheSettingInvertedAndNextStoresIt)
{
    const NextCase c = GetParam();
    StoreSettings("0", c.stored);
    const int result = RunGuide([&](CMemoryDialog& guide) {
        EXPECT_EQ(guide.Control(IDC_STARTUP_HIDE).check, c.shownTick);
        if (c.toggle)
            guide.Click(IDC_STARTUP_HIDE);
        guide.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredStartup(), c.storedAfterNext);
    EXPECT_EQ(app.GetSettings()->GetStartup(), c.storedAfterNext);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupDlgNextTest,
                         ::testing::Values(NextCase{1, 0, true, 0}, NextCase{1, 0, false, 1}, NextCase{0, 1, true, 1},
                                           NextCase{0, 1, false, 0}),
                         [](const auto& info) {
                             const NextCase& c = info.param;
                             return "Stored" + std::to_string(c.stored) + (c.toggle ? "Toggled" : "Kept");
                         });

TEST_F(StartupDlgTest, CancelStoresNothing)
{
    StoreSettings("0", 1);
    const std::string profileBefore = folder.Read("vitrine.ini");
    const int result = RunGuide([](CMemoryDialog& guide) {
        guide.Click(IDC_STARTUP_HIDE);
        guide.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(folder.Read("vitrine.ini"), profileBefore);
    EXPECT_EQ(app.GetSettings()->GetStartup(), 1);
}

TEST_F(StartupDlgTest, EscAndTheCloseBoxAreCancel)
{
    EXPECT_EQ(RunGuide([](CMemoryDialog& guide) { guide.PressEscape(); }), IDCANCEL);
    EXPECT_EQ(RunGuide([](CMemoryDialog& guide) { guide.CloseBox(); }), IDCANCEL);
    EXPECT_EQ(StoredStartup(), -1);
}

TEST_F(StartupDlgTest, PictureOffersTheHomePageAndTheGuideStaysOpen)
{
    messages.AnswerNext(MessageAnswer::cancel);
    messages.AnswerNext(MessageAnswer::ok);
    RunGuide([&](CMemoryDialog& guide) {
        guide.Click(IDC_STARTUP_PICTURE);
        EXPECT_TRUE(peer.ShellOpened().empty());
        guide.Click(IDC_STARTUP_PICTURE);
        EXPECT_FALSE(guide.Ended());
        guide.Click(IDCANCEL);
    });
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kConnectQuestion, kConnectQuestion}));
    EXPECT_EQ(messages.Messages()[1].buttons, MessageButtons::okCancel);
    EXPECT_EQ(peer.ShellOpened(), (std::vector<std::string>{kHomePageUrl}));
}

} // namespace
