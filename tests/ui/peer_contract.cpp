/*
 * Checks that a dialog peer keeps texts, states, selections, row order, scroll ranges and focus as
 * the dialog classes expect. Each case opens a modeless dialog from one of the program's
 * templates, changes it through the control classes and reads the result back through them, so the
 * cases are not tied to one peer. A peer has to be in place before the dialog is made: for
 * PeerKind::memory the fixture's SetUp creates it, and TearDown fails the case if it has recorded
 * a failure. The cases share no state, as each makes its own dialog.
 */
#include "ui/peer_contract.h"

#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace {

// A dialog of any template, made modeless so that a test can act on it.
class OpenDialog : public CDialog {
public:
    // Create alone leaves the window hidden, so it is shown here too. The object is made in the
    // test body, after SetUp has provided the peer, and is gone before TearDown looks at the
    // failures.
    explicit OpenDialog(int templateId) : CDialog(templateId)
    {
        Create();
        ShowWindow(true);
    }
};

TEST_P(PeerContractTest, TextsRoundTripAsShiftJis)
{
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    CEdit name(dlg, IDC_PRODUCT_EDIT_NAME);
    // Mixes two-byte characters, half-width kana of one byte each, and 表, whose second byte is 5C,
    // the backslash.
    name.SetWindowText(Sjis("商品名ﾃｽﾄ 表"));
    EXPECT_EQ(name.GetWindowText(), Sjis("商品名ﾃｽﾄ 表"));
    CEdit memo(dlg, IDC_PRODUCT_EDIT_MEMO);
    memo.SetWindowText(Sjis("一行目\r\n二行目"));
    EXPECT_EQ(memo.GetWindowText(), Sjis("一行目\r\n二行目"));
    // This text was not set by the test: it comes from the template and must arrive as Shift-JIS
    // as well.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PRODUCT_EDIT_STOCK_MANAGED), Sjis("在庫管理を行う"));
}

TEST_P(PeerContractTest, TextComesBackAsItWasSetEvenWhereItIsNotWholeShiftJis)
{
    // Bytes that are no Shift-JIS character (a name cut inside a character,
    // a stray byte) and a lone line feed are kept as the program set them.
    const std::string damaged = Sjis("商品") + "\x81" + "A\xA0" + Sjis("名") + "\x82";
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    CEdit name(dlg, IDC_PRODUCT_EDIT_NAME);
    // A peer that keeps its texts as Unicode cannot get these bytes back by converting: A0 begins
    // no character, and the closing 82 has no second byte.
    name.SetWindowText(damaged);
    EXPECT_EQ(name.GetWindowText(), damaged);
    CEdit memo(dlg, IDC_PRODUCT_EDIT_MEMO);
    // Both kinds of line end must survive side by side; making them uniform would change the text.
    memo.SetWindowText("one\ntwo\r\nthree");
    EXPECT_EQ(memo.GetWindowText(), "one\ntwo\r\nthree");
    OpenDialog logWindow(IDD_LOG);
    CEdit log(logWindow, IDC_LOG_TEXT);
    // Appending is tried as well as setting, as a peer may handle it separately.
    log.AppendText("first\r\n");
    log.AppendText("lone\nfeed\r\n");
    EXPECT_EQ(log.GetWindowText(), "first\r\nlone\nfeed\r\n");

    OpenDialog list(IDD_PAGE_INSERT);
    CListCtrl products(list, IDC_PAGE_INSERT_PRODUCTS);
    products.InsertColumn(0, Sjis("商品番号"));
    products.InsertColumn(1, Sjis("商品名"));
    products.InsertItem(0, "A-1");
    // Column 1 is tried because its text is set by SetItemText, not by InsertItem.
    products.SetItemText(0, 1, damaged);
    EXPECT_EQ(products.GetItemText(0, 1), damaged);
    CListBox chosen(list, IDC_PAGE_INSERT_SELECTED);
    chosen.AddString(damaged);
    EXPECT_EQ(chosen.GetText(0), damaged);
}

TEST_P(PeerContractTest, AppendedTextFollowsTheOldText)
{
    OpenDialog dlg(IDD_LOG);
    CEdit log(dlg, IDC_LOG_TEXT);
    log.AppendText(Sjis("一行目\r\n"));
    log.AppendText("second\r\n");
    EXPECT_EQ(log.GetWindowText(), Sjis("一行目\r\nsecond\r\n"));
    // Two lines that end in a line break, and the empty line after the second.
    EXPECT_EQ(log.GetLineCount(), 3);
}

TEST_P(PeerContractTest, ProgramTextIsNotCutByTheEntryLimit)
{
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    CEdit price(dlg, IDC_PRODUCT_EDIT_PRICE);
    // The limit holds for what the user types; SetWindowText may go past it, here with 8 bytes
    // against 6.
    price.LimitText(6);
    price.SetWindowText("12345678");
    EXPECT_EQ(price.GetWindowText(), "12345678");
}

TEST_P(PeerContractTest, CheckBoxesAndRadioButtonsKeepTheirState)
{
    OpenDialog dlg(IDD_SETTINGS);
    dlg.CheckDlgButton(IDC_SETTINGS_AUTO_TAX, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SETTINGS_AUTO_TAX), 1);
    dlg.CheckDlgButton(IDC_SETTINGS_AUTO_TAX, 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SETTINGS_AUTO_TAX), 0);
    dlg.CheckDlgButton(IDC_SETTINGS_TESSERA, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SETTINGS_TESSERA), 1);
    // A radio group may have none set, as the tax rounding does before a choice.
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SETTINGS_ROUND_DOWN) + dlg.IsDlgButtonChecked(IDC_SETTINGS_ROUND_HALF_UP) +
                  dlg.IsDlgButtonChecked(IDC_SETTINGS_ROUND_UP),
              0);
    dlg.CheckDlgButton(IDC_SETTINGS_ROUND_HALF_UP, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SETTINGS_ROUND_HALF_UP), 1);
    // Clearing the set button leaves the whole group empty: the peer must not pick another one in
    // its place.
    dlg.CheckDlgButton(IDC_SETTINGS_ROUND_HALF_UP, 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SETTINGS_ROUND_HALF_UP), 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SETTINGS_ROUND_DOWN), 0);
}

TEST_P(PeerContractTest, EnableShowAndPlace)
{
    OpenDialog dlg(IDD_PRODUCT_LIST);
    CWnd button = dlg.GetDlgItem(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE);
    EXPECT_TRUE(button.IsWindowEnabled());
    button.EnableWindow(false);
    EXPECT_FALSE(button.IsWindowEnabled());
    button.ShowWindow(false);
    EXPECT_FALSE(button.IsWindowVisible());
    button.ShowWindow(true);
    EXPECT_TRUE(button.IsWindowVisible());
    button.MoveWindow(RectAt(40, 50, 80, 24));
    // GetRect gives the place inside the dialog, as it was passed to MoveWindow, while the client
    // rectangle starts at 0, 0 and keeps only the size.
    EXPECT_EQ(button.GetRect(), RectAt(40, 50, 80, 24));
    EXPECT_EQ(button.GetClientRect(), RectAt(0, 0, 80, 24));
    // Only the sign is checked, since the size in pixels may differ between peers.
    EXPECT_GT(dlg.GetClientRect().Width(), 0);
}

TEST_P(PeerContractTest, ListViewInsertsAtTheTopAndSortsByComparison)
{
    OpenDialog dlg(IDD_PRODUCT_LIST);
    CListCtrl list(dlg, IDC_PRODUCT_LIST_PRODUCTS);
    list.SetFullRowSelect();
    list.InsertColumn(0, Sjis("商品番号"), CListCtrl::LVCFMT_LEFT, 75);
    list.InsertColumn(1, Sjis("価格"), CListCtrl::LVCFMT_LEFT, 75);
    int at = 0;
    for (const char* id : {"A", "B", "C"}) {
        // InsertItem returns the row it used, so at stays 0 and each row goes on top of the
        // earlier ones: A, then B A, then C B A.
        at = list.InsertItem(at, id);
        list.SetItemText(at, 1, std::string(id) == "B" ? "980" : "1200");
    }
    EXPECT_EQ(at, 0);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), "C");
    EXPECT_EQ(list.GetItemText(2, 0), "A");
    list.SetSelected(1, true); // B
    // The comparison is given row numbers and reads the texts from the list, so the rows must stay
    // in place until the peer has finished comparing.
    list.SortItems([&](int a, int b) {
        return list.GetItemText(a, 0) < list.GetItemText(b, 0)
                   ? -1
                   : (list.GetItemText(a, 0) == list.GetItemText(b, 0) ? 0 : 1);
    });
    EXPECT_EQ(list.GetItemText(0, 0), "A");
    EXPECT_EQ(list.GetItemText(2, 0), "C");
    // The second column moves with its row. B is in the middle before and after the sort, so its
    // price and its selection are both found at row 1.
    EXPECT_EQ(list.GetItemText(1, 1), "980");
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1}));
    list.DeleteItem(0);
    EXPECT_EQ(list.GetItemCount(), 2);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    // -1 means that no row is selected; emptying the list must drop the selection too.
    EXPECT_EQ(list.GetNextSelectedItem(), -1);
}

TEST_P(PeerContractTest, ListViewSelectionStaysWithItsRow)
{
    OpenDialog dlg(IDD_PAGE_INSERT);
    CListCtrl list(dlg, IDC_PAGE_INSERT_PRODUCTS);
    list.InsertColumn(0, Sjis("商品番号"));
    for (const char* id : {"A", "B", "C"})
        list.InsertItem(list.GetItemCount(), id);
    list.SetSelected(1, true); // B
    list.SetSelected(2, true); // C
    // Pushes B and C down from rows 1 and 2 to 2 and 3, and the selection has to move with them.
    list.InsertItem(0, "top");
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.GetItemText(2, 0), "B");
    // Leaves top, A, C: row 2 is still selected, but it is now C.
    list.DeleteItem(2); // B goes, and its selection with it
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{2}));
    EXPECT_EQ(list.GetItemText(2, 0), "C");
    // Leaves A, C, so C and its selection move up to row 1.
    list.DeleteItem(0);
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1}));
    EXPECT_EQ(list.GetItemText(1, 0), "C");
    EXPECT_EQ(list.GetItemText(5, 0), ""); // no such row
}

TEST_P(PeerContractTest, SortedCheckListKeepsAlphabeticalOrderIgnoringCase)
{
    OpenDialog dlg(IDD_SELECT_FILE);
    CCheckListBox files(dlg, IDC_SELECT_FILE_FILES);
    // A.HTM and a.htm are equal when case is ignored, so the one added first stays first.
    for (const char* line : {"/p/b.html", "/p/A.HTM", "/p/c.htm.bak", "/p/a.htm"})
        files.AddString(line);
    ASSERT_EQ(files.GetCount(), 4);
    EXPECT_EQ(files.GetText(0), "/p/A.HTM");
    EXPECT_EQ(files.GetText(1), "/p/a.htm");
    EXPECT_EQ(files.GetText(2), "/p/b.html");
    EXPECT_EQ(files.GetText(3), "/p/c.htm.bak");
    EXPECT_EQ(files.GetCheck(2), 0);
    // Uses the place after sorting: row 2 is /p/b.html, although it was added first.
    files.SetCheck(2, 1);
    EXPECT_EQ(files.GetCheck(2), 1);
    // Widths depend on the font a peer measures with, so they need only be positive.
    EXPECT_GT(files.MeasureTextWidth("abc"), 0);
    EXPECT_GT(files.GetAverageCharWidth(), 0);
}

TEST_P(PeerContractTest, PlainListBoxKeepsInsertionOrderAndSelection)
{
    OpenDialog dlg(IDD_PAGE_INSERT);
    CListBox chosen(dlg, IDC_PAGE_INSERT_SELECTED);
    EXPECT_EQ(chosen.AddString("z"), 0);
    EXPECT_EQ(chosen.AddString("a"), 1);
    // The row goes in before "a", giving z, m, a.
    EXPECT_EQ(chosen.InsertString(1, "m"), 1);
    // Adding lines selects none of them.
    EXPECT_EQ(chosen.GetCurSel(), -1);
    chosen.SetCurSel(2);
    EXPECT_EQ(chosen.GetCurSel(), 2);
    EXPECT_EQ(chosen.GetText(2), "a");
    chosen.DeleteString(0);
    EXPECT_EQ(chosen.GetText(0), "m");
    chosen.ResetContent();
    EXPECT_EQ(chosen.GetCount(), 0);
}

TEST_P(PeerContractTest, TabsAndScrollBar)
{
    OpenDialog dlg(IDD_TEMPLATE_SELECT);
    CTabCtrl tabs(dlg, IDC_TEMPLATE_SELECT_TABS);
    tabs.InsertItem(0, Sjis("商品レイアウト"));
    tabs.InsertItem(1, Sjis("ページレイアウト"));
    EXPECT_EQ(tabs.GetItemCount(), 2);
    // The first tab is current without a call to SetCurSel.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    tabs.SetCurSel(1);
    EXPECT_EQ(tabs.GetCurSel(), 1);

    CScrollBar rows(dlg, IDC_TEMPLATE_SELECT_SCROLL);
    rows.SetScrollRange(0, 3);
    // Starting values outside the range show whether GetScrollRange really fills both.
    int low = -1, high = -1;
    rows.GetScrollRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 3);
    rows.SetScrollPos(2);
    EXPECT_EQ(rows.GetScrollPos(), 2);
    rows.SetScrollPos(7); // clamped to the range
    EXPECT_EQ(rows.GetScrollPos(), 3);
    rows.ShowScrollBar(false);
    EXPECT_FALSE(rows.IsWindowVisible());
}

TEST_P(PeerContractTest, FocusGoesWhereTheProgramPutsIt)
{
    OpenDialog dlg(IDD_PRODUCT_EDIT);
    dlg.GotoDlgCtrl(IDC_PRODUCT_EDIT_PRICE);
    // The focus is reported as a control id, so it can be compared in the same way for any peer.
    EXPECT_EQ(dlg.Window()->GetFocus(), IDC_PRODUCT_EDIT_PRICE);
}

} // namespace
