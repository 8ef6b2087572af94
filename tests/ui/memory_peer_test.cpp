// What the in-memory peer adds for tests: acting as the user, and its reports.

#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/memory_peer.h"
#include "ui/peer_contract.h"

#include <gtest/gtest.h>

INSTANTIATE_TEST_SUITE_P(Memory, PeerContractTest, ::testing::Values(PeerKind::memory));

namespace {

class OpenDialog : public CDialog {
public:
    explicit OpenDialog(int id) : CDialog(id)
    {
        On(1033, Notify::killFocus, &OpenDialog::OnLeave);
        Create();
        ShowWindow(true);
    }
    int m_nLeft = 0;

private:
    void OnLeave() { ++m_nLeft; }
};

TEST(MemoryPeerTest, TypingIsCutToTheByteLimitOnWholeCharacters)
{
    CMemoryUiPeer peer;
    OpenDialog dlg(133);
    CEdit(dlg, 1028).LimitText(6);
    CMemoryDialog& w = *peer.FindWindow(133);
    w.TypeUtf8(1028, "1234567");
    EXPECT_EQ(dlg.GetDlgItemText(1028), "123456");
    w.TypeUtf8(1028, "12あい"); // 2 + 2 + 2 bytes fit
    EXPECT_EQ(dlg.GetDlgItemText(1028), Sjis("12あい"));
    w.TypeUtf8(1028, "123あい"); // the second character would cross the limit
    EXPECT_EQ(dlg.GetDlgItemText(1028), Sjis("123あ"));
    EXPECT_TRUE(peer.Failures().empty());
}

TEST(MemoryPeerTest, TextShiftJisCannotHoldIsRefusedAtEntry)
{
    CMemoryUiPeer peer;
    OpenDialog dlg(133);
    CMemoryDialog& w = *peer.FindWindow(133);
    w.TypeUtf8(1027, "ok");
    w.TypeUtf8(1027, "\xF0\x9F\x98\x80"); // an emoji
    EXPECT_EQ(dlg.GetDlgItemText(1027), "ok");
    EXPECT_EQ(peer.Failures().size(), 1u);
}

TEST(MemoryPeerTest, LeavingAnEditTellsTheDialog)
{
    CMemoryUiPeer peer;
    OpenDialog dlg(133);
    CMemoryDialog& w = *peer.FindWindow(133);
    w.Type(1033, "/a.png");
    w.FocusTo(1034);
    w.FocusTo(1033);
    w.FocusTo(1026);
    EXPECT_EQ(dlg.m_nLeft, 2);
}

TEST(MemoryPeerTest, ClickingARadioButtonClearsTheOthersOfItsGroupOnly)
{
    CMemoryUiPeer peer;
    OpenDialog dlg(132);
    CMemoryDialog& w = *peer.FindWindow(132);
    w.Click(1021);
    w.Click(1066);
    w.Click(1022);
    EXPECT_EQ(w.Control(1021).check, 0);
    EXPECT_EQ(w.Control(1022).check, 1);
    EXPECT_EQ(w.Control(1066).check, 1);
    w.Click(1068);
    EXPECT_EQ(w.Control(1066).check, 0);
    EXPECT_EQ(w.Control(1022).check, 1);
}

TEST(MemoryPeerTest, ReportsWhatDidNotGoAsScripted)
{
    CMemoryUiPeer peer;
    CDialog unexpected(136);
    EXPECT_EQ(unexpected.DoModal(), IDCANCEL);
    peer.ExpectModal(135, [](CMemoryDialog& w) { w.Click(4711); });
    CDialog leftOpen(135);
    leftOpen.DoModal();
    CDialog disabled(102);
    disabled.Create();
    disabled.ShowWindow(true);
    disabled.GetDlgItem(1000).EnableWindow(false);
    peer.FindWindow(102)->Click(1000);
    EXPECT_EQ(peer.Failures().size(), 4u) << ::testing::PrintToString(peer.Failures());
}

TEST(MemoryPeerTest, SingleSelectionListKeepsOneRowSelected)
{
    CMemoryUiPeer peer;
    OpenDialog dlg(129);
    CListCtrl list(dlg, 1005);
    list.InsertItem(0, "a");
    list.InsertItem(1, "b");
    peer.FindWindow(129)->SelectRow(1005, 0);
    peer.FindWindow(129)->SelectRow(1005, 1);
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1}));
}

TEST(ImageHeaderSizeTest, ReadsTheSizeOfCommonFormats)
{
    std::string bmp(26, '\0');
    bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 40, bmp[22] = static_cast<char>(0xD8), bmp[23] = static_cast<char>(0xFF),
    bmp[24] = static_cast<char>(0xFF), bmp[25] = static_cast<char>(0xFF); // height -40: top-down
    EXPECT_EQ(ImageHeaderSize(bmp), (std::pair<int, int>(40, 40)));
    std::string gif = "GIF89a";
    gif += std::string("\x90\x01\x64\x00", 4); // 400 x 100
    EXPECT_EQ(ImageHeaderSize(gif), (std::pair<int, int>(400, 100)));
    EXPECT_EQ(ImageHeaderSize("plain text, not a picture"), std::nullopt);
    EXPECT_EQ(ImageHeaderSize(""), std::nullopt);
}

} // namespace

namespace {

class EnterDlg : public CDialog {
public:
    EnterDlg() : CDialog(133) { On(1034, Notify::click, &EnterDlg::OnOpen); }
    int m_nOpened = 0;

private:
    void OnOpen() { ++m_nOpened; }
};

TEST(MemoryPeerTest, EnterGoesToTheFocusedButtonOrAMultiLineEditOrTheDefaultButton)
{
    CMemoryUiPeer peer;
    EnterDlg dlg;
    peer.ExpectModal(133, [&](CMemoryDialog& w) {
        w.FocusTo(1034);
        w.PressEnter();
        EXPECT_EQ(dlg.m_nOpened, 1);
        w.Type(1032, "a");
        w.PressEnter();
        EXPECT_EQ(w.Control(1032).text, "a\r\n");
        EXPECT_FALSE(w.Ended());
        w.FocusTo(1027);
        w.PressEnter();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(peer.Failures().empty());
}

} // namespace
