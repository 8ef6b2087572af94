// The product list on the in-memory peer: the listing and its sorts, adding,
// changing and deleting through the entry dialog, the exit check and the
// layout after a resize.

#include "app/catalogue_fixture.h"
#include "app/product_list_dlg.h"
#include "support/test_platform.h"

#include <filesystem>

namespace {

// Each test stores settings and usually a product file, queues the answers to coming message
// boxes, and hands Run a script that the peer plays while the list dialog is modal. The script
// clicks and reads controls as a user would; once Run returns, the test checks the dialog's
// result, the recorded messages and the stored catalogue. Answers and entry-dialog scripts are
// used up in the order they were queued, so that order must match the order in which the boxes and
// dialogs appear. The app object outlives a single Run, and tests that run the list twice depend
// on what it keeps in memory.
const char* const kNothingSelected = "商品が選択されていません。";
const char* const kDeleteQuestion =
    "商品リストから削除します。ページに差し込まれた商品説明は商品リストの削除だけでは、削除されません。"
    "ホームページビルダーのページ編集画面上で削除します。商品管理を使用している場合は、商品リストから商品削除後、"
    "商品管理更新を行います。";

// Base of the fixtures below. Settings are stored in the constructor, so a test that needs others
// stores them again before its Run.
class ProductListTest : public CatalogueTest {
protected:
    // The last argument switches product management. With 0 the management update button is
    // disabled and opening the list asks nothing about an import.
    ProductListTest() { StoreSettings("0", 0, 0); }

    // Runs the list with `script`; `inner` are the scripts of the dialogs
    // it opens, in order.
    void Run(CMemoryUiPeer::Script script, std::vector<CMemoryUiPeer::Script> inner = {})
    {
        // The list opens before any entry dialog, so its script is queued first. All scripts must
        // be in place before DoModal, which does not return until the list has ended.
        peer.ExpectModal(IDD_PRODUCT_LIST, std::move(script));
        for (auto& entry : inner)
            peer.ExpectModal(IDD_PRODUCT_EDIT, std::move(entry));
        // A new dialog for every run: selection and sort start afresh, while the catalogue and
        // settings held by app carry over.
        CProductListDlg dlg;
        m_nResult = dlg.DoModal();
    }

    // Cell texts of one column from the top row down, converted to UTF-8 so they compare directly
    // with the literals in this source.
    static std::vector<std::string> Column(CMemoryDialog& w, int column)
    {
        return Utf8(w.RowTexts(IDC_PRODUCT_LIST_PRODUCTS, column));
    }

    // Starts at -1, which differs from the 0 the tests expect, so a match shows that DoModal
    // really returned it.
    int m_nResult = -1;
};

TEST_F(ProductListTest, ShowsTheCatalogueNewestFirstInFourColumns)
{
    StoreCatalogueFile({MakeProduct("A", "りんご", " 100 ", "果物"), MakeProduct("B", "みかん", "80", "果物"),
                        MakeProduct("C", "白菜", "250", "野菜")});
    Run([&](CMemoryDialog& w) {
        const MemoryControl& list = w.Control(IDC_PRODUCT_LIST_PRODUCTS);
        EXPECT_TRUE(list.fullRowSelect);
        EXPECT_EQ(Utf8(list.columns), (std::vector<std::string>{"商品番号", "商品名", "価格", "カテゴリー"}));
        EXPECT_EQ(list.columnWidths, (std::vector<int>{75, 75, 75, 75}));
        // Rows run against the catalogue: with n products, row r shows index n - 1 - r. Here n is
        // 3, so row 0 shows index 2, which is C.
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"C", "B", "A"}));
        EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"白菜", "みかん", "りんご"}));
        EXPECT_EQ(Column(w, 2), (std::vector<std::string>{"250", "80", "100"})); // spaces stripped
        EXPECT_EQ(Column(w, 3), (std::vector<std::string>{"野菜", "果物", "果物"}));
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    EXPECT_EQ(m_nResult, 0);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ProductListTest, PriceSortsByNumberAndTextColumnsByUnsignedBytes)
{
    // The prices tell a numeric sort from a text sort. As text the order would be 01000, 1200,
    // 980, 99; as numbers it is 99, 980, 1000, 1200. The cell still shows 01000 with its leading
    // zero.
    StoreCatalogueFile({MakeProduct("b-2", "愛のかたち", "1200"), MakeProduct("B-1", "かぶ", "980"),
                        MakeProduct("a-3", "zebra", "99"), MakeProduct("C-4", "Apple", "01000")});
    Run([&](CMemoryDialog& w) {
        EXPECT_EQ(w.Control(IDC_PRODUCT_LIST_PRODUCTS).sortColumn, -1); // unsorted: no arrow
        w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 2);
        EXPECT_EQ(Column(w, 2), (std::vector<std::string>{"99", "980", "01000", "1200"}));
        EXPECT_EQ(w.Control(IDC_PRODUCT_LIST_PRODUCTS).sortColumn, 2);
        EXPECT_TRUE(w.Control(IDC_PRODUCT_LIST_PRODUCTS).sortAscending);
        // A second click on the same column reverses the order, and the third below turns it back
        // to ascending.
        w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 2);
        EXPECT_EQ(Column(w, 2), (std::vector<std::string>{"1200", "01000", "980", "99"}));
        EXPECT_FALSE(w.Control(IDC_PRODUCT_LIST_PRODUCTS).sortAscending);
        w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 2);
        EXPECT_EQ(Column(w, 2), (std::vector<std::string>{"99", "980", "01000", "1200"}));
        // Byte order, not reading: かぶ (82 A9) before 愛 (88 A4), read あい;
        // single-byte letters before every double-byte character.
        w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 1);
        // The price sort was ascending before this click. Ascending names therefore show that the
        // reversal belongs to repeated clicks on one column, not to each header click.
        EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"Apple", "zebra", "かぶ", "愛のかたち"}));
        // Case counts: capitals first.
        w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 0);
        // The first bytes are 42 for B, 43 for C, 61 for a and 62 for b. A sort that ignored case
        // would give a-3, B-1, b-2, C-4.
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"B-1", "C-4", "a-3", "b-2"}));
        w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 0);
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"b-2", "a-3", "C-4", "B-1"}));
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
}

TEST_F(ProductListTest, ChangeAndDeleteWithoutASelectedRowSaySo)
{
    StoreCatalogueFile({MakeProduct("A", "a", "1")});
    Run([&](CMemoryDialog& w) {
        // A double click on the list takes the same way as the change button, so it needs a
        // selected row as well.
        w.DoubleClick(IDC_PRODUCT_LIST_PRODUCTS);
        w.Click(IDC_PRODUCT_LIST_CHANGE);
        w.Click(IDC_PRODUCT_LIST_DELETE);
        EXPECT_EQ(w.Control(IDC_PRODUCT_LIST_PRODUCTS).rows.size(), 1u);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    // One message for each of the three actions. The delete question is not among them, so the
    // selection is checked before anything is asked, and no entry dialog opens.
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>(3, kNothingSelected)));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"A"}));
}

TEST_F(ProductListTest, AddAppendsTheNewProductAndShowsItFirst)
{
    StoreCatalogueFile({MakeProduct("A", "a", "1")});
    // The entry dialog's fields are addressed by number: 1026 is the product number, 1027 the name
    // and 1028 the price.
    const CMemoryUiPeer::Script entry1 = [](CMemoryDialog& entry) {
        entry.Type(1026, "NEW-1");
        entry.TypeUtf8(1027, "新茶");
        entry.Type(1028, "1500");
        entry.Click(IDOK);
    };
    Run(
        [&](CMemoryDialog& w) {
            // The click plays the entry script to its end before it returns, so the refreshed rows
            // can be read on the next line.
            w.Click(IDC_PRODUCT_LIST_ADD);
            EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"NEW-1", "A"}));
            w.Click(IDC_PRODUCT_LIST_EXIT);
        },
        {entry1});
    // The new product goes to the end of the stored catalogue; it is on top of the list only
    // because the rows run backwards.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"A", "NEW-1"}));
}

TEST_F(ProductListTest, ChangeOpensTheProductOfTheSelectedRow)
{
    // Two products share a number; the row's name and category tell them apart.
    StoreCatalogueFile(
        {MakeProduct("X", "first", "1", "c1"), MakeProduct("X", "second", "2", "c2"), MakeProduct("Y", "third", "3")});
    const CMemoryUiPeer::Script entry2 = [](CMemoryDialog& entry) {
        EXPECT_EQ(entry.Control(1027).text, "second");
        entry.Type(1028, "222");
        entry.Click(IDOK);
    };
    Run(
        [&](CMemoryDialog& w) {
            // Row 1 of 3 is catalogue index 3 - 1 - 1 = 1, the product named second.
            w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS, 1); // the rows show Y, X second, X first
            w.DoubleClick(IDC_PRODUCT_LIST_PRODUCTS);
            EXPECT_EQ(Column(w, 2), (std::vector<std::string>{"3", "222", "1"}));
            w.Click(IDC_PRODUCT_LIST_EXIT);
        },
        {entry2});
    ASSERT_EQ(StoredCatalogue()->GetCount(), 3);
    // A search by number alone would stop at index 0, which is also X. The new price at index 1
    // and the old one at index 0 show that the right twin was changed.
    EXPECT_EQ(StoredCatalogue()->GetAt(1).GetPrice(), "222");
    EXPECT_EQ(StoredCatalogue()->GetAt(0).GetPrice(), "1");
}

TEST_F(ProductListTest, CancelledEntryStillRefreshesAndKeepsTheSort)
{
    StoreCatalogueFile({MakeProduct("A", "a", "300"), MakeProduct("B", "b", "100")});
    // The entry itself adds nothing, since it is cancelled. C can reach the rows only if the list
    // reads the catalogue again after the dialog closes.
    const CMemoryUiPeer::Script entry3 = [&](CMemoryDialog& entry) {
        // Meanwhile the catalogue changed behind the list's back.
        app.m_pCatalogue->AddTail(MakeProduct("C", "c", "200"));
        entry.Click(IDCANCEL);
    };
    Run(
        [&](CMemoryDialog& w) {
            w.ColumnClick(IDC_PRODUCT_LIST_PRODUCTS, 2);
            w.Click(IDC_PRODUCT_LIST_ADD);
            // Prices 100, 200, 300 in ascending order. Had the refresh dropped the sort, newest
            // first would give C, B, A.
            EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"B", "C", "A"}));
            w.Click(IDC_PRODUCT_LIST_EXIT);
        },
        {entry3});
}

TEST_F(ProductListTest, DeleteAsksFirstThenRemovesAndRewritesTheFile)
{
    StoreCatalogueFile({MakeProduct("A", "a", "1"), MakeProduct("B", "b", "2"), MakeProduct("C", "c", "3")});
    // Used in this order: the first delete click is called off, the second confirmed.
    messages.AnswerNext(MessageAnswer::cancel);
    messages.AnswerNext(MessageAnswer::ok);
    Run([&](CMemoryDialog& w) {
        w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS, 1); // B
        w.Click(IDC_PRODUCT_LIST_DELETE);
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"C", "B", "A"}));
        // No row is selected again here, so this also relies on B staying selected after the
        // cancelled question.
        w.Click(IDC_PRODUCT_LIST_DELETE);
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"C", "A"}));
        w.Click(IDC_PRODUCT_LIST_EXIT); // a deletion alone leaves nothing to remind of
    });
    // Exactly two messages, both the delete question, so the exit click added none of its own.
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>(2, kDeleteQuestion)));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::okCancel);
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(m_nResult, 0);
}

TEST_F(ProductListTest, ManagementUpdateButtonFollowsTheSetting)
{
    Run([](CMemoryDialog& w) {
        EXPECT_FALSE(w.Control(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE).enabled);
        EXPECT_TRUE(w.Control(IDC_PRODUCT_LIST_PAGE_UPDATE).enabled);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    // app still holds the settings loaded by the first run. They are deleted and the pointer
    // cleared so that the second run picks up the newly stored ones instead of using freed memory.
    StoreSettings("0", 0, 1);
    // Marks the import as done. With management on, opening the list would otherwise bring up the
    // import question, for which no answer is queued here.
    app.m_bCatalogueImported = 1;
    delete app.m_pSettings;
    app.m_pSettings = nullptr;
    Run([](CMemoryDialog& w) {
        EXPECT_TRUE(w.Control(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE).enabled);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
}

TEST_F(ProductListTest, UpdateButtonsStartTheirRuns)
{
    StoreSettings("0", 0, 1);
    StoreCatalogueFile({MakeProduct("A", "a", "1")});
    // The first answer is used while the list opens, the second by the management update button.
    // The folder answer belongs to the page update button.
    messages.AnswerNext(MessageAnswer::cancel); // no import
    messages.AnswerNext(MessageAnswer::cancel); // no upload
    peer.AnswerFolder(std::nullopt);            // no folder of pages
    Run([&](CMemoryDialog& w) {
        w.Click(IDC_PRODUCT_LIST_PAGE_UPDATE);
        EXPECT_EQ(peer.FolderTitles().size(), 1u);
        w.Click(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE);
        // Import question and upload question; calling off the folder choice adds no message. This
        // is an ASSERT because the next check reads index 1.
        ASSERT_EQ(messages.Messages().size(), 2u);
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test; the rest of the message is left open.
        EXPECT_EQ(sjis::ToUtf8(messages.Messages()[1].text).rfind("サーバーのセットアップページに登録されている", 0),
                  0u);
        w.CloseBox();
    });
}

TEST_F(ProductListTest, MissingProductFileIsAnnouncedAndCreated)
{
    Run([](CMemoryDialog& w) {
        EXPECT_TRUE(w.Control(IDC_PRODUCT_LIST_PRODUCTS).rows.empty());
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"商品情報ファイルが見つかりません。新規に作成します。"}));
    EXPECT_EQ(folder.Read("product.dat"), "");
}

TEST_F(ProductListTest, CatalogueInMemoryIsNotReloadedWithoutProductManagement)
{
    StoreCatalogueFile({MakeProduct("A", "a", "1")});
    Run([](CMemoryDialog& w) { w.Click(IDC_PRODUCT_LIST_EXIT); });
    // B is added in memory only, and product.dat still holds A alone. Seeing B in the second run
    // shows that the file was not read again.
    app.m_pCatalogue->AddTail(MakeProduct("B", "b", "2"));
    Run([&](CMemoryDialog& w) {
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"B", "A"}));
        w.CloseBox();
    });
}

// The ways out that end the dialog at once, whatever is pending.
TEST_F(ProductListTest, CloseBoxEscAndEnterEndWithoutAQuestion)
{
    StoreCatalogueFile({MakeProduct("A", "a", "1")});
    // Pointers to member functions let one body try all three ways out. The passes share one app
    // and catalogue, but each opens a new dialog, so the row must be selected again.
    for (auto leave : {&CMemoryDialog::CloseBox, &CMemoryDialog::PressEscape, &CMemoryDialog::PressEnter}) {
        const CMemoryUiPeer::Script entry4 = [](CMemoryDialog& entry) {
            entry.Type(1028, "5");
            entry.Click(IDOK);
        };
        Run(
            [&](CMemoryDialog& w) {
                w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS, 0);
                w.Click(IDC_PRODUCT_LIST_CHANGE);     // a change: a page update is pending
                w.FocusTo(IDC_PRODUCT_LIST_PRODUCTS); // a focused button would take Enter itself
                (w.*leave)();
                EXPECT_TRUE(w.Ended());
            },
            {entry4});
        // The same change left through the exit button does bring up a question, as the
        // ChangeWithoutManagement case below shows.
        EXPECT_TRUE(messages.Messages().empty());
    }
}

// What "終了" asks after the changes of a run.
struct ExitCase {
    const char* name;
    // Passed on as the last settings argument: 1 turns product management on, 0 off.
    int stock;
    bool add;             // a new product
    bool change;          // a changed product (the first one of the catalogue)
    const char* question; // nothing for none
};

// The question names just the updates still pending. A change makes the page update pending; with
// product management on, an add or a change makes the management update pending too.
const char* const kPageQuestion = "[ページ更新]を、まだ実行していません。このまま終了しますか？";
const char* const kServerQuestion = "[商品管理更新]を、まだ実行していません。このまま終了しますか？";
const char* const kBothQuestion = "[ページ更新]および[商品管理更新]を、まだ実行していません。このまま終了しますか？";

class ExitQuestionTest : public ProductListTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitQuestionTest, AsksAboutTheUpdatesNotYetRunAndStaysOpenOnCancel)
{
    const ExitCase& c = GetParam();
    StoreSettings("0", 0, c.stock);
    StoreCatalogueFile({MakeProduct("A", "a", "1"), MakeProduct("B", "b", "2")});
    // With management on, the import question comes while the list opens, so its answer must go
    // into the queue ahead of the exit answers.
    if (c.stock == 1)
        messages.AnswerNext(MessageAnswer::cancel); // no import
    // Add before change, the same order in which the script below clicks the buttons.
    std::vector<CMemoryUiPeer::Script> entries;
    if (c.add)
        entries.push_back([](CMemoryDialog& entry) {
            entry.Type(1026, "NEW");
            entry.Type(1027, "n");
            entry.Type(1028, "9");
            entry.Click(IDOK);
        });
    if (c.change)
        entries.push_back([](CMemoryDialog& entry) {
            entry.Type(1027, "changed");
            entry.Click(IDOK);
        });
    // The exit button is clicked twice: cancel must keep the list open, ok must end it.
    if (c.question) {
        messages.AnswerNext(MessageAnswer::cancel);
        messages.AnswerNext(MessageAnswer::ok);
    }
    Run(
        [&](CMemoryDialog& w) {
            if (c.add)
                w.Click(IDC_PRODUCT_LIST_ADD);
            if (c.change) {
                // A is always in the last row. Without an add there are 2 rows and it is row 1;
                // after an add there are 3 and it is row 2.
                w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS,
                            static_cast<int>(w.Control(IDC_PRODUCT_LIST_PRODUCTS).rows.size()) -
                                1); // A, the first of the catalogue
                w.Click(IDC_PRODUCT_LIST_CHANGE);
            }
            // Drops the import question from the record, so that the checks after the run count
            // only what the exit button asked.
            messages.Clear();
            w.Click(IDC_PRODUCT_LIST_EXIT);
            if (c.question) {
                EXPECT_FALSE(w.Ended());
                w.Click(IDC_PRODUCT_LIST_EXIT);
            }
            EXPECT_TRUE(w.Ended());
        },
        entries);
    EXPECT_EQ(m_nResult, 0);
    if (c.question) {
        EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>(2, c.question)));
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::okCancel);
    } else {
        EXPECT_TRUE(messages.Messages().empty());
    }
}

// An add without management asks nothing, and an add together with a change asks no more than the
// change alone. The last argument turns the case names into test names, which googletest requires
// to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Runs, ExitQuestionTest,
                         ::testing::Values(ExitCase{"NothingChanged", 1, false, false, nullptr},
                                           ExitCase{"ChangeWithoutManagement", 0, false, true, kPageQuestion},
                                           ExitCase{"AddWithoutManagement", 0, true, false, nullptr},
                                           ExitCase{"AddAndChangeWithoutManagement", 0, true, true, kPageQuestion},
                                           ExitCase{"AddWithManagement", 1, true, false, kServerQuestion},
                                           ExitCase{"ChangeWithManagement", 1, false, true, kBothQuestion},
                                           ExitCase{"AddAndChangeWithManagement", 1, true, true, kBothQuestion}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductListTest, ResizeKeepsButtonsAtTheRightAndTheExitButtonAtTheBottom)
{
    StoreCatalogueFile({MakeProduct("A", "a", "1")});
    Run([](CMemoryDialog& w) {
        // The starting rectangles serve as reference, so sizes and kept edges are compared with
        // the dialog's own layout and only the margins are fixed numbers.
        std::map<int, Rect> before;
        for (int id : {IDC_PRODUCT_LIST_ADD, IDC_PRODUCT_LIST_CHANGE, IDC_PRODUCT_LIST_DELETE,
                       IDC_PRODUCT_LIST_PAGE_UPDATE, IDC_PRODUCT_LIST_MANAGEMENT_UPDATE, IDC_PRODUCT_LIST_EXIT,
                       IDC_PRODUCT_LIST_PRODUCTS, IDC_PRODUCT_LIST_NOTE_FRAME, IDC_PRODUCT_LIST_NOTE})
            before[id] = w.Control(id).rect;
        w.Resize(800, 600);
        for (int id : {IDC_PRODUCT_LIST_ADD, IDC_PRODUCT_LIST_CHANGE, IDC_PRODUCT_LIST_DELETE,
                       IDC_PRODUCT_LIST_PAGE_UPDATE, IDC_PRODUCT_LIST_MANAGEMENT_UPDATE}) {
            const Rect r = w.Control(id).rect;
            // The right edge lands on 788 while width, top and height stay, so these buttons move
            // sideways only.
            EXPECT_EQ(r.right, 800 - 12) << id;
            EXPECT_EQ(r.Width(), before[id].Width()) << id;
            EXPECT_EQ(r.top, before[id].top) << id;
            EXPECT_EQ(r.Height(), before[id].Height()) << id;
        }
        const Rect exit = w.Control(IDC_PRODUCT_LIST_EXIT).rect;
        EXPECT_EQ(exit.bottom, 600 - 11);
        // Centred across the dialog by its own width, with integer division.
        EXPECT_EQ(exit.left, (800 - before[IDC_PRODUCT_LIST_EXIT].Width()) / 2);
        EXPECT_EQ(exit.Width(), before[IDC_PRODUCT_LIST_EXIT].Width());
        EXPECT_EQ(exit.Height(), before[IDC_PRODUCT_LIST_EXIT].Height());
        const Rect list = w.Control(IDC_PRODUCT_LIST_PRODUCTS).rect;
        EXPECT_EQ(list.left, before[IDC_PRODUCT_LIST_PRODUCTS].left);
        EXPECT_EQ(list.top, before[IDC_PRODUCT_LIST_PRODUCTS].top);
        // The list keeps its top left corner and takes up the growth, ending 7 short of the button
        // column.
        EXPECT_EQ(list.right, w.Control(IDC_PRODUCT_LIST_ADD).rect.left - 7);
        EXPECT_EQ(list.bottom, exit.top - 84);
        const Rect group = w.Control(IDC_PRODUCT_LIST_NOTE_FRAME).rect;
        EXPECT_EQ(group.left, before[IDC_PRODUCT_LIST_NOTE_FRAME].left);
        EXPECT_EQ(group.right, before[IDC_PRODUCT_LIST_NOTE_FRAME].right);
        EXPECT_EQ(group.Height(), before[IDC_PRODUCT_LIST_NOTE_FRAME].Height());
        // The frame keeps its height and follows the exit button. The list ends 84 above that
        // button and the frame 7 above it, which leaves 77 for the frame and the gap over it.
        EXPECT_EQ(group.bottom, exit.top - 7);
        EXPECT_EQ(w.Control(IDC_PRODUCT_LIST_NOTE).rect,
                  (Rect{group.left + 7, group.top + 9, group.right - 7, group.bottom - 9}));
        EXPECT_GT(w.Invalidations(0), 0);
        // Smaller than the controls: no smallest size.
        w.Resize(100, 80);
        // The same margins as before, without a lower limit: 100 - 12 = 88 here and 80 - 11 = 69
        // for the exit button.
        EXPECT_EQ(w.Control(IDC_PRODUCT_LIST_ADD).rect.right, 88);
        EXPECT_EQ(w.Control(IDC_PRODUCT_LIST_EXIT).rect.bottom, 69);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
}

// A product file that cannot be replaced: the folder it lies in is read-only.
class UnwritableCatalogueTest : public ProductListTest {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running at all. Where permission bits are
        // missing or do not bind the process, the write would succeed and the expected failure
        // never come.
        if (!FilesHavePermissionBits() || !PermissionsBindThisProcess())
            GTEST_SKIP() << "a read-only folder does not keep files out here (Windows, or the superuser)";
        StoreCatalogueFile({MakeProduct("A", "a", "1"), MakeProduct("B", "b", "2")});
        m_strBefore = folder.Read("product.dat");
    }
    // Without the write bit no entry of the folder can be created, replaced or removed; read and
    // execute stay, so product.dat can still be read for the comparison. Called from inside the
    // scripts, after the list has opened and loaded its file.
    void LockFolder()
    {
        std::filesystem::permissions(folder.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    std::string m_strBefore;
};

TEST_F(UnwritableCatalogueTest, ReadOnlyFolderAfterAddReportsAndKeepsTheOldFile)
{
    const CMemoryUiPeer::Script entry7 = [](CMemoryDialog& entry) {
        entry.Type(1026, "C");
        entry.Type(1027, "c");
        entry.Type(1028, "3");
        entry.Click(IDOK);
        EXPECT_TRUE(entry.Ended()); // closes all the same
    };
    Run(
        [&](CMemoryDialog& w) {
            LockFolder();
            w.Click(IDC_PRODUCT_LIST_ADD);
            // The product stays in the list although writing the file failed; memory and file
            // differ from here on.
            EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"C", "B", "A"}));
            w.CloseBox();
        },
        {entry7});
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"商品情報ファイルの作成に失敗しました"}));
    EXPECT_TRUE(folder.Read("product.dat") == m_strBefore);
}

TEST_F(UnwritableCatalogueTest, ReadOnlyFolderAfterDeleteReportsAndKeepsTheOldFile)
{
    Run([&](CMemoryDialog& w) {
        LockFolder();
        // Row 0 is B, the newer of the two products.
        w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS, 0);
        w.Click(IDC_PRODUCT_LIST_DELETE);
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"A"})); // gone from the list in memory
        w.CloseBox();
    });
    // The question comes first, then the report of the failed write. No answer is queued for the
    // question, so the test relies on the default answer letting the deletion go ahead.
    EXPECT_EQ(messages.TextsUtf8(),
              (std::vector<std::string>{kDeleteQuestion, "商品情報ファイルの作成に失敗しました"}));
    EXPECT_TRUE(folder.Read("product.dat") == m_strBefore);
    // The catalogue in memory is down to one product while the file still holds both.
    EXPECT_EQ(app.m_pCatalogue->GetCount(), 1);
}

} // namespace
