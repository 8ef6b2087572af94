// What the in-memory peer adds for tests: acting as the user, and its reports.

#include "resources/resource_ids.h"
#include "support/dialog_test.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/memory_peer.h"
#include "ui/peer_contract.h"

#include <gtest/gtest.h>

// Runs the shared cases against an in-memory peer that the fixture makes for each of them. The
// cases are defined in peer_contract.cpp, which must be linked into the same executable.
INSTANTIATE_TEST_SUITE_P(Memory, PeerContractTest, ::testing::Values(PeerKind::memory));

namespace {

// Opens itself modeless, so a test can act on the window directly and needs no modal script. The
// handler is registered whatever the template, but it counts only where the image edit exists.
class OpenDialog : public CDialog {
public:
    explicit OpenDialog(int id) : CDialog(id)
    {
        On(IDC_PRODUCT_EDIT_IMAGE, Notify::killFocus, &OpenDialog::OnLeave);
        Create();
        ShowWindow(true);
    }
    int m_nLeft = 0;

private:
    void OnLeave() { ++m_nLeft; }
};

// The peer's own failure reports are tried with a peer of their own
// (MemoryPeerReportTest); every other case must end without one.
class MemoryPeerTest : public DialogTest {};

TEST_F(MemoryPeerTest, TypingIsCutToTheByteLimitOnWholeCharacters)
{
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    // The limit counts bytes, not characters: a kana takes two of the six.
    CEdit(dlg, IDC_PRODUCT_EDIT_PRICE).LimitText(6);
    CMemoryDialog& w = *peer.FindWindow(IDD_PRODUCT_EDIT);
    w.TypeUtf8(IDC_PRODUCT_EDIT_PRICE, "1234567");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PRODUCT_EDIT_PRICE), "123456");
    w.TypeUtf8(IDC_PRODUCT_EDIT_PRICE, "12あい"); // 2 + 2 + 2 bytes fit
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PRODUCT_EDIT_PRICE), Sjis("12あい"));
    // 3 + 2 = 5 bytes fit and the next kana would make 7, so one byte stays unused rather than
    // holding half a character.
    w.TypeUtf8(IDC_PRODUCT_EDIT_PRICE, "123あい"); // the second character would cross the limit
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PRODUCT_EDIT_PRICE), Sjis("123あ"));
}

TEST(MemoryPeerReportTest, TextShiftJisCannotHoldIsRefusedAtEntry)
{
    // The fixture is not used because a failure is expected here. The peer is declared before the
    // dialog, so it is there when the window is created and outlives it.
    CMemoryUiPeer peer;
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    CMemoryDialog& w = *peer.FindWindow(IDD_PRODUCT_EDIT);
    w.TypeUtf8(IDC_PRODUCT_EDIT_NAME, "ok");
    // The entry is refused as a whole: the old text stays and the peer records one failure.
    w.TypeUtf8(IDC_PRODUCT_EDIT_NAME, "\xF0\x9F\x98\x80"); // an emoji
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PRODUCT_EDIT_NAME), "ok");
    EXPECT_EQ(peer.Failures().size(), 1u);
}

TEST_F(MemoryPeerTest, LeavingAnEditTellsTheDialog)
{
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    CMemoryDialog& w = *peer.FindWindow(IDD_PRODUCT_EDIT);
    // Typing moves the focus into the edit, so the next line already counts as leaving it once.
    // Coming back and going on to the ID field makes the second time.
    w.Type(IDC_PRODUCT_EDIT_IMAGE, "/a.png");
    w.FocusTo(IDC_PRODUCT_EDIT_OPEN_IMAGE);
    w.FocusTo(IDC_PRODUCT_EDIT_IMAGE);
    w.FocusTo(IDC_PRODUCT_EDIT_ID);
    EXPECT_EQ(dlg.m_nLeft, 2);
}

TEST_F(MemoryPeerTest, ClickingARadioButtonClearsTheOthersOfItsGroupOnly)
{
    OpenDialog dlg(IDD_SETTINGS);
    CMemoryDialog& w = *peer.FindWindow(IDD_SETTINGS);
    w.Click(IDC_SETTINGS_PALLAS);
    w.Click(IDC_SETTINGS_ROUND_DOWN);
    // Clears PALLAS, which shares its group, and leaves ROUND_DOWN in the other group set.
    w.Click(IDC_SETTINGS_TESSERA);
    EXPECT_EQ(w.Control(IDC_SETTINGS_PALLAS).check, 0);
    EXPECT_EQ(w.Control(IDC_SETTINGS_TESSERA).check, 1);
    EXPECT_EQ(w.Control(IDC_SETTINGS_ROUND_DOWN).check, 1);
    w.Click(IDC_SETTINGS_ROUND_UP);
    EXPECT_EQ(w.Control(IDC_SETTINGS_ROUND_DOWN).check, 0);
    EXPECT_EQ(w.Control(IDC_SETTINGS_TESSERA).check, 1);
}

// Four mistakes, one report each: a modal run without a script, a click on an id the dialog does
// not have, a script that ends with its dialog still open, and a click on a disabled button.
TEST(MemoryPeerReportTest, ReportsWhatDidNotGoAsScripted)
{
    CMemoryUiPeer peer;
    CDialog unexpected(IDD_STARTUP);
    // A run without a script is cancelled at once, so the test does not hang.
    EXPECT_EQ(unexpected.DoModal(), IDCANCEL);
    peer.ExpectModal(IDD_LOG, [](CMemoryDialog& w) { w.Click(4711); });
    CDialog leftOpen(IDD_LOG);
    leftOpen.DoModal();
    CDialog disabled(IDD_MAIN_MENU);
    disabled.Create();
    disabled.ShowWindow(true);
    disabled.GetDlgItem(IDC_MAIN_MENU_PRODUCTS).EnableWindow(false);
    peer.FindWindow(IDD_MAIN_MENU)->Click(IDC_MAIN_MENU_PRODUCTS);
    EXPECT_EQ(peer.Failures().size(), 4u) << ::testing::PrintToString(peer.Failures());
}

TEST_F(MemoryPeerTest, SingleSelectionListKeepsOneRowSelected)
{
    OpenDialog dlg(IDD_PRODUCT_LIST);
    CListCtrl list(dlg, IDC_PRODUCT_LIST_PRODUCTS);
    list.InsertItem(0, "a");
    list.InsertItem(1, "b");
    peer.FindWindow(IDD_PRODUCT_LIST)->SelectRow(IDC_PRODUCT_LIST_PRODUCTS, 0);
    // The second selection replaces the first. The list in IDD_PAGE_INSERT, used by the contract
    // cases, can hold several selected rows.
    peer.FindWindow(IDD_PRODUCT_LIST)->SelectRow(IDC_PRODUCT_LIST_PRODUCTS, 1);
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1}));
}

TEST(ImageHeaderSizeTest, ReadsTheSizeOfCommonFormats)
{
    // 26 bytes reach just to the end of the height. Width and height are little-endian 32-bit
    // numbers at offsets 18 and 22; D8 FF FF FF is -40, and the size is given without the sign.
    std::string bmp(26, '\0');
    bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 40, bmp[22] = static_cast<char>(0xD8), bmp[23] = static_cast<char>(0xFF),
    bmp[24] = static_cast<char>(0xFF), bmp[25] = static_cast<char>(0xFF); // height -40: top-down
    EXPECT_EQ(ImageHeaderSize(bmp), (std::pair<int, int>(40, 40)));
    std::string gif = "GIF89a";
    // Little-endian 16-bit numbers: 90 01 is 0x0190 = 400 and 64 00 is 100. The length 4 keeps the
    // closing zero byte.
    gif += std::string("\x90\x01\x64\x00", 4); // 400 x 100
    EXPECT_EQ(ImageHeaderSize(gif), (std::pair<int, int>(400, 100)));
    EXPECT_EQ(ImageHeaderSize("plain text, not a picture"), std::nullopt);
    EXPECT_EQ(ImageHeaderSize(""), std::nullopt);
}

} // namespace

namespace {

// Counts presses of one ordinary button, to tell them from the default button, which ends the
// dialog.
class EnterDlg : public CDialog {
public:
    EnterDlg() : CDialog(IDD_PRODUCT_EDIT) { On(IDC_PRODUCT_EDIT_OPEN_IMAGE, Notify::click, &EnterDlg::OnOpen); }
    int m_nOpened = 0;

private:
    void OnOpen() { ++m_nOpened; }
};

TEST_F(MemoryPeerTest, EnterGoesToTheFocusedButtonOrAMultiLineEditOrTheDefaultButton)
{
    EnterDlg dlg;
    // Captures dlg by reference, so the script can read the counter while the dialog is still
    // running.
    peer.ExpectModal(IDD_PRODUCT_EDIT, [&](CMemoryDialog& w) {
        w.FocusTo(IDC_PRODUCT_EDIT_OPEN_IMAGE);
        // A focused button takes Enter itself, ahead of the default button.
        w.PressEnter();
        EXPECT_EQ(dlg.m_nOpened, 1);
        w.Type(IDC_PRODUCT_EDIT_MEMO, "a");
        // The multi-line edit turns Enter into a line break, and the dialog stays open.
        w.PressEnter();
        EXPECT_EQ(w.Control(IDC_PRODUCT_EDIT_MEMO).text, "a\r\n");
        EXPECT_FALSE(w.Ended());
        w.FocusTo(IDC_PRODUCT_EDIT_NAME);
        // A single-line edit has no use for Enter, so it goes to the default button and the run
        // ends with IDOK.
        w.PressEnter();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace
