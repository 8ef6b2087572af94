/*
 * Drives the page insertion dialog through scripts: products move between the catalogue list and
 * the selected list, are sorted and reordered, and OK composes them through the page and product
 * layouts into the hand-off file and the clipboard. A test first stores the catalogue file and,
 * where OK is to compose something, the layouts; Run then opens a fresh dialog and returns once
 * the script has closed it. The dialog marks chosen products in the application's catalogue, which
 * outlives it, so tests look at those marks as well as at the lists. Texts inside the dialog are
 * Shift-JIS and are converted where they are compared with the UTF-8 literals here.
 */
#include "app/page_insert_dlg.h"
#include "app/shell_fixture.h"
#include "app/stored_catalogue.h"
#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "hbplugin/hpb_plugin_if.h"
#include "platform/profile.h"
#include "support/template_files.h"
#include "text/encoding.h"

#include <filesystem>
#include <vector>

namespace {

class PageInsertDlgTest : public ShellTest {
protected:
    void SetUp() override { StoreSettings("0", 0); }

    // A page layout of two item sections and a product layout showing the
    // number and name, chosen in the profile.
    void StoreLayouts()
    {
        // Each section from %ITEMST% to %ITEMED% takes one product at %SHOHIN%, so this page holds
        // two products and a third one needs a second page. The numbers 2 and 3 given to the
        // templates are the ones the profile must name below.
        WriteTestTemplate(
            folder,
            {"page", 2, "two",
             "<page>\n%ITEMST%\n<td>%SHOHIN%</td>\n%ITEMED%\n%ITEMST%\n<td>%SHOHIN%</td>\n%ITEMED%\n</page>\n"});
        WriteTestTemplate(folder, {"product", 3, "plain", "[%ITM%:%VIEWNAM%]"});
        WriteProfileInt("Template", "Page", 2);
        WriteProfileInt("Template", "Item", 3);
    }

    // The script has to be queued before DoModal, which runs it and returns only when the script
    // has ended the dialog. Each call makes a new dialog, but the application's catalogue stays
    // the same between calls.
    int Run(const CMemoryUiPeer::Script& script)
    {
        peer.ExpectModal(IDD_PAGE_INSERT, script);
        CPageInsertDlg dlg;
        return dlg.DoModal();
    }

    // Selects the product list rows whose number is one of `ids` and presses ▼.
    static void Add(CMemoryDialog& w, const std::vector<std::string>& ids)
    {
        // Every row is set or cleared, so a selection left from before does not leak in. The order
        // of `ids` has no effect: rows move from the top of the list downwards. An empty `ids`
        // clears everything and presses the button with nothing selected.
        const std::vector<std::string> shown = w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0);
        for (std::size_t row = 0; row < shown.size(); ++row)
            w.SelectRow(IDC_PAGE_INSERT_PRODUCTS, static_cast<int>(row),
                        std::find(ids.begin(), ids.end(), shown[row]) != ids.end());
        w.Click(IDC_PAGE_INSERT_ADD);
    }

    // The product numbers of the selected list, in order.
    static std::vector<std::string> SelectedIds(CMemoryDialog& w)
    {
        std::vector<std::string> ids;
        // The number ends at the first blank of the line, so this suits only product numbers
        // without blanks.
        for (const MemoryControl::Line& line : w.Control(IDC_PAGE_INSERT_SELECTED).lines)
            ids.push_back(line.text.substr(0, line.text.find(' ')));
        return ids;
    }

    // The prices are chosen so that sorting by number and by bytes differ: 980 comes before 1200
    // as a number but after it as text.
    const std::vector<CProduct> kShop = {
        MakeProduct("A1", "煎茶", "1200", "お茶"),
        MakeProduct("B2", "抹茶", "980", "お茶"),
        MakeProduct("C3", "湯呑み", "2500", "器"),
    };
};

TEST_F(PageInsertDlgTest, OpensWithTheCatalogueInReverseOrderAndAnEmptySelection)
{
    StoreCatalogueFile(kShop);
    Run([](CMemoryDialog& w) {
        const MemoryControl& list = w.Control(IDC_PAGE_INSERT_PRODUCTS);
        EXPECT_TRUE(list.fullRowSelect);
        EXPECT_EQ(list.columns.size(), 4u);
        EXPECT_EQ(sjis::ToUtf8(list.columns[3]), "カテゴリー");
        EXPECT_EQ(list.columnWidths, (std::vector<int>{75, 75, 75, 75}));
        // The product stored last stands on top. The prices in the next check follow the same
        // order, so whole rows are reversed and not just one column.
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{"C3", "B2", "A1"}));
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 2), (std::vector<std::string>{"2500", "980", "1200"}));
        EXPECT_TRUE(w.Control(IDC_PAGE_INSERT_SELECTED).lines.empty());
        w.Click(IDCANCEL);
    });
}

TEST_F(PageInsertDlgTest, MissingCatalogueFileIsCreatedEmptyWithoutAMessage)
{
    Run([](CMemoryDialog& w) {
        EXPECT_TRUE(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0).empty());
        w.Click(IDCANCEL);
    });
    // A missing catalogue is an ordinary first start, not an error to report.
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(folder.Read("product.dat"), "");
}

TEST_F(PageInsertDlgTest, AddMovesTheSelectedRowsFromTheTopAndGiveBackReturnsOne)
{
    StoreCatalogueFile(kShop);
    Run([&](CMemoryDialog& w) {
        Add(w, {"C3", "A1"});
        // C3 comes first because it stands above A1 in the list.
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"C3", "A1"}));
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{"B2"}));
        // GetAt counts in catalogue order, not list order: 0 is A1, which was moved, and 1 is B2,
        // which was not.
        EXPECT_EQ(app.m_pCatalogue->GetAt(0).GetSelectedForPage(), 1);
        EXPECT_EQ(app.m_pCatalogue->GetAt(1).GetSelectedForPage(), 0);

        // Back into the list in its current order: descending by number.
        w.ColumnClick(IDC_PAGE_INSERT_PRODUCTS, 0);
        // The first click on a column sorts upwards, the second turns the order round. The
        // returned C3 must then land above B2, in its sorted place.
        w.ColumnClick(IDC_PAGE_INSERT_PRODUCTS, 0);
        w.SelectLine(IDC_PAGE_INSERT_SELECTED, 0);
        w.Click(IDC_PAGE_INSERT_GIVE_BACK);
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"A1"}));
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{"C3", "B2"}));
        // Giving a product back must also clear its mark in the catalogue, here at index 2 for C3.
        EXPECT_EQ(app.m_pCatalogue->GetAt(2).GetSelectedForPage(), 0);

        // Nothing selected: ▲ does nothing, ▼ asks for a selection.
        w.SelectLine(IDC_PAGE_INSERT_SELECTED, -1);
        w.Click(IDC_PAGE_INSERT_GIVE_BACK);
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"A1"}));
        Add(w, {});
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"A1"}));
        w.Click(IDCANCEL);
    });
    // The one message of the whole run comes from ▼ with nothing selected; ▲ without a selection
    // stays silent.
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"対象を選択してください"}));
}

TEST_F(PageInsertDlgTest, SortsByBytesOrByPriceAndTogglesTheOrder)
{
    StoreCatalogueFile(kShop);
    Run([](CMemoryDialog& w) {
        w.ColumnClick(IDC_PAGE_INSERT_PRODUCTS, 2);
        // Prices compare as numbers; by bytes, 1200 and 2500 would come before 980.
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0),
                  (std::vector<std::string>{"B2", "A1", "C3"})); // 980 before 1200
        w.ColumnClick(IDC_PAGE_INSERT_PRODUCTS, 2);
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{"C3", "A1", "B2"}));
        // The third click returns to the upward order, so the direction flips each time.
        w.ColumnClick(IDC_PAGE_INSERT_PRODUCTS, 2);
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{"B2", "A1", "C3"}));
        // The Shift-JIS bytes of the names: 抹 (96 95), 煎 (90 F8), 湯 (93 92).
        w.ColumnClick(IDC_PAGE_INSERT_PRODUCTS, 1);
        // Clicking another column starts upwards again: 90 F8 (A1), 93 92 (C3), 96 95 (B2).
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{"A1", "C3", "B2"}));
        w.Click(IDCANCEL);
    });
}

TEST_F(PageInsertDlgTest, EqualRowsMarkTheFirstProductAgain)
{
    StoreCatalogueFile({MakeProduct("A1", "煎茶", "1200", "お茶"), MakeProduct("A1", "煎茶", "1300", "お茶")});
    Run([&](CMemoryDialog& w) {
        // The later product stands on top; its row finds the earlier one.
        w.SelectRow(IDC_PAGE_INSERT_PRODUCTS, 0);
        w.Click(IDC_PAGE_INSERT_ADD);
        // The selected row showed 1300, but its number leads to the first A1 in the catalogue, the
        // one at 1200. That one is marked and leaves the list, so the 1300 row stays.
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 2), (std::vector<std::string>{"1300"}));
        w.SelectRow(IDC_PAGE_INSERT_PRODUCTS, 0);
        w.Click(IDC_PAGE_INSERT_ADD);
        // The same row again finds the first A1, which is already marked: the list does not
        // change, yet the selected list gains a second A1 line.
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 2), (std::vector<std::string>{"1300"}));
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"A1", "A1"}));
        EXPECT_EQ(app.m_pCatalogue->GetAt(1).GetSelectedForPage(), 0);
        w.Click(IDCANCEL);
    });
}

TEST_F(PageInsertDlgTest, UpAndDownReorderTheSelectedList)
{
    StoreCatalogueFile(kShop);
    Run([](CMemoryDialog& w) {
        Add(w, {"A1", "B2", "C3"});
        // All three move from the top of the reversed list, so they arrive as C3, B2, A1 however
        // the numbers were given.
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"C3", "B2", "A1"}));
        w.SelectLine(IDC_PAGE_INSERT_SELECTED, 2);
        w.Click(IDC_PAGE_INSERT_UP);
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"C3", "A1", "B2"}));
        // The selection travels with the moved line, which is what lets repeated clicks carry one
        // product further.
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_SELECTED).curSel, 1);
        w.Click(IDC_PAGE_INSERT_UP);
        w.Click(IDC_PAGE_INSERT_UP); // already the first
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"A1", "C3", "B2"}));
        // At the upper end the extra click changes neither the order nor the selection.
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_SELECTED).curSel, 0);
        w.Click(IDC_PAGE_INSERT_DOWN);
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"C3", "A1", "B2"}));
        w.SelectLine(IDC_PAGE_INSERT_SELECTED, 2);
        w.Click(IDC_PAGE_INSERT_DOWN); // already the last
        EXPECT_EQ(SelectedIds(w), (std::vector<std::string>{"C3", "A1", "B2"}));
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_SELECTED).curSel, 2);
        w.Click(IDCANCEL);
    });
}

// One product and the exact line it must produce in the selected list. The name serves as the
// test's suffix, so it may hold only letters and digits.
struct LineCase {
    const char* name;
    std::string id;
    std::string name_; // Shift-JIS
    std::string line;
};

class SelectedLineTest : public PageInsertDlgTest, public ::testing::WithParamInterface<LineCase> {};

// The line is also the dialog's way back to the product: ▲ reads the number out of it. Its layout
// therefore has to hold the whole number, whatever the name's length.
TEST_P(SelectedLineTest, LineHoldsNumberAndNameInColumnsOf64Bytes)
{
    const LineCase& c = GetParam();
    CProductList catalogue;
    CProduct p;
    p.SetId(c.id);
    p.SetName(c.name_);
    catalogue.AddTail(p);
    // The file is built from a one-product list, so row 0 is the product under test.
    StoreCatalogueFile(catalogue);
    Run([&](CMemoryDialog& w) {
        w.SelectRow(IDC_PAGE_INSERT_PRODUCTS, 0);
        w.Click(IDC_PAGE_INSERT_ADD);
        ASSERT_EQ(w.Control(IDC_PAGE_INSERT_SELECTED).lines.size(), 1u);
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_SELECTED).lines[0].text, c.line);
        // The number comes back from the line: ▲ returns the product.
        w.SelectLine(IDC_PAGE_INSERT_SELECTED, 0);
        w.Click(IDC_PAGE_INSERT_GIVE_BACK);
        // The product comes back under its full number, even when that number fills its column to
        // the last byte.
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{c.id}));
        w.Click(IDCANCEL);
    });
}

std::string Blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// Exactly as long as the number column, so no padding is left and only the separating blank ends
// it.
const std::string kLongId(64, '9');
const std::string kKanjiName = Sjis("玉露"); // 4 bytes
std::string Repeat(const std::string& s, int times)
{
    std::string r;
    for (int i = 0; i < times; ++i)
        r += s;
    return r;
}

// A line is 64 bytes of number, one blank and 64 bytes of name, 129 in all. "A1" and "tea" give 2
// + 62 + 1 + 3 + 61 = 129. Padding counts bytes, not characters, so the 4-byte kanji name gets 60
// blanks. A name of 32 times 4 = 128 bytes is neither cut nor padded, and the line grows to 64 + 1
// + 128 = 193 bytes.
INSTANTIATE_TEST_SUITE_P(Lines, SelectedLineTest,
                         ::testing::Values(LineCase{"Short", "A1", "tea", "A1" + Blanks(62) + " tea" + Blanks(61)},
                                           LineCase{"DoubleByteName", "A1", kKanjiName,
                                                    "A1" + Blanks(62) + " " + kKanjiName + Blanks(60)},
                                           LineCase{"IdOf64Bytes", kLongId, "x", kLongId + " x" + Blanks(63)},
                                           // The longest name a product holds, 128 bytes, runs beyond its column.
                                           LineCase{"NameBeyondItsColumn", "A1", Repeat(kKanjiName, 32),
                                                    "A1" + Blanks(62) + " " + Repeat(kKanjiName, 32)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageInsertDlgTest, OkComposesTheChosenProductsInTheirOrderIntoTheHandOff)
{
    StoreCatalogueFile(kShop);
    StoreLayouts();
    const int result = Run([](CMemoryDialog& w) {
        Add(w, {"A1"});
        Add(w, {"C3"});
        Add(w, {"B2"});
        w.SelectLine(IDC_PAGE_INSERT_SELECTED, 2);
        w.Click(IDC_PAGE_INSERT_UP); // A1, B2, C3
        w.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // One product through the layout "[%ITM%:%VIEWNAM%]": the number goes in bare, while the name
    // is wrapped in a pair of comment marks.
    const auto block = [](const std::string& id, const std::string& name) {
        return "[" + id + ":<!--VIEWNAM-->" + Sjis(name) + "<!--/VIEWNAM-->]";
    };
    // Two sections to a page turn three products into two pages, and the section left over on the
    // second page disappears entirely. The %ITEMST% marker leaves its line break behind, which
    // gives the blank line before each cell, while %ITEMED% goes together with its line.
    const std::string expected = "<page>\n\n<td>" + block("A1", "煎茶") + "</td>\n\n<td>" + block("B2", "抹茶") +
                                 "</td>\n</page>\n<page>\n\n<td>" + block("C3", "湯呑み") + "</td>\n</page>\n";
    EXPECT_EQ(folder.Read(kHandOffFileName), expected);
    // The clipboard must receive the same bytes as the file, and only once.
    EXPECT_EQ(peer.ClipboardTexts(), (std::vector<std::string>{expected}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, HandOffDoneMessage());
}

// A state in which OK must refuse, with the message expected for it. In page and item, -1 stands
// for no layout chosen.
struct RefusalCase {
    const char* name;
    int page;
    int item;
    bool chooseProduct;
    const char* message;
};

class InsertRefusalTest : public PageInsertDlgTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(InsertRefusalTest, OkRefusesAndTheDialogStaysOpen)
{
    const RefusalCase& c = GetParam();
    StoreCatalogueFile(kShop);
    StoreLayouts();
    WriteProfileInt("Template", "Page", c.page);
    WriteProfileInt("Template", "Item", c.item);
    Run([&](CMemoryDialog& w) {
        if (c.chooseProduct)
            Add(w, {"A1"});
        w.Click(IDOK);
        // After the refusal the user can still correct the choice, so the dialog must be running
        // until the cancel below.
        EXPECT_FALSE(w.Ended());
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{c.message}));
    // A refusal must come before anything is written; a leftover file could be taken for a
    // finished page.
    EXPECT_FALSE(PathExists(folder.File(kHandOffFileName)));
}

// The cases fix the order of the checks: page layout, product layout, then products. The first
// case lacks all three and must report only the page layout; each later one meets the earlier
// conditions and fails at the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertRefusalTest,
    ::testing::Values(RefusalCase{"NoPageLayoutComesFirst", -1, -1, false,
                                  "ページレイアウトのテンプレートが選択されていません。"},
                      RefusalCase{"NoProductLayout", 2, -1, true, "商品レイアウトのテンプレートが選択されていません。"},
                      RefusalCase{"NoProductChosen", 2, 3, false, "選択されている商品がありません"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageInsertDlgTest, UnknownPageNumberHandsOverAnEmptyPage)
{
    StoreCatalogueFile(kShop);
    StoreLayouts();
    // A number is chosen, so the refusal for a missing choice does not apply, but only page
    // template 2 was written.
    WriteProfileInt("Template", "Page", 8);
    Run([](CMemoryDialog& w) {
        Add(w, {"A1", "B2"});
        w.Click(IDOK);
        EXPECT_TRUE(w.Ended());
    });
    // The format message appears twice for this single OK, and the done message still follows.
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"テンプレートのフォーマットが間違っています。",
                                                              "テンプレートのフォーマットが間違っています。",
                                                              sjis::ToUtf8(HandOffDoneMessage())}));
    // The hand-off is carried out with an empty page instead of being stopped, and the dialog has
    // closed.
    EXPECT_EQ(folder.Read(kHandOffFileName), "");
}

TEST_F(PageInsertDlgTest, ProductLayoutThatCannotBeReadGivesEmptyBlocksWithoutAMessage)
{
    StoreCatalogueFile(kShop);
    StoreLayouts();
    // A folder in place of the template makes the path exist but the reading fail, on every
    // platform and for every user.
    std::filesystem::remove(folder.File("template/product/t3.html"));
    std::filesystem::create_directory(folder.File("template/product/t3.html"));
    Run([](CMemoryDialog& w) {
        Add(w, {"A1", "B2", "C3"});
        w.Click(IDOK);
        EXPECT_TRUE(w.Ended());
    });
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{sjis::ToUtf8(HandOffDoneMessage())}));
    // The page is still laid out for three products over two pages; only the place of each product
    // block is empty.
    EXPECT_EQ(folder.Read(kHandOffFileName),
              "<page>\n\n<td></td>\n\n<td></td>\n</page>\n<page>\n\n<td></td>\n</page>\n");
}

// The first run leaves its choice by cancel, after products were marked in the shared catalogue.
// The second dialog must start without those marks, or A1 and B2 would be absent from its list.
TEST_F(PageInsertDlgTest, ReopeningPutsEveryProductBackInTheList)
{
    StoreCatalogueFile(kShop);
    Run([](CMemoryDialog& w) {
        Add(w, {"A1", "B2"});
        w.Click(IDCANCEL);
    });
    Run([](CMemoryDialog& w) {
        EXPECT_EQ(w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0), (std::vector<std::string>{"C3", "B2", "A1"}));
        w.Click(IDCANCEL);
    });
}

TEST_F(PageInsertDlgTest, ResizingKeepsTheButtonsAtTheirEdgesAndStretchesTheLists)
{
    StoreCatalogueFile(kShop);
    Run([](CMemoryDialog& w) {
        const auto size = [&](int id) {
            const Rect r = w.Control(id).rect;
            return std::pair(r.Width(), r.Height());
        };
        // Sizes and the list's corner are taken before the resize, since later checks expect them
        // unchanged.
        const auto okSize = size(IDOK);
        const auto upSize = size(IDC_PAGE_INSERT_UP);
        const Rect listBefore = w.Control(IDC_PAGE_INSERT_PRODUCTS).rect;
        w.Resize(800, 700);
        const Rect ok = w.Control(IDOK).rect;
        // OK and cancel keep 16 units either side of the middle, 800 / 2 = 400.
        EXPECT_EQ(ok.right, 400 - 16);
        EXPECT_EQ(ok.bottom, 700 - 7);
        EXPECT_EQ(std::pair(ok.Width(), ok.Height()), okSize);
        EXPECT_EQ(w.Control(IDCANCEL).rect.left, 400 + 16);
        // X is the middle between ▲ and ▼, which stand 5 units to either side of it. With an OK
        // button 100 wide, X would be 12 + (800 - 100 - 28) / 2 = 348, so ▲ would begin at 353 and
        // ▼ end at 343.
        const int X = 12 + (800 - ok.Width() - 28) / 2;
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_GIVE_BACK).rect.left, X + 5);
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_ADD).rect.right, X - 5);
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_GIVE_BACK).rect.top,
                  (700 - w.Control(IDC_PAGE_INSERT_GIVE_BACK).rect.Height()) / 2);
        const Rect list = w.Control(IDC_PAGE_INSERT_PRODUCTS).rect;
        // The upper left corner stays put and only the right and bottom edges move, so the list
        // stretches with the window.
        EXPECT_EQ(list.left, listBefore.left);
        EXPECT_EQ(list.top, listBefore.top);
        EXPECT_EQ(list.right, 800 - 62);
        // Half the height is 350. The upper list ends at 331 and the lower begins at 369, which
        // leaves a band of 38 units for ▲ and ▼.
        EXPECT_EQ(list.bottom, 350 - 19);
        const Rect selected = w.Control(IDC_PAGE_INSERT_SELECTED).rect;
        EXPECT_EQ(selected.top, 350 + 19);
        EXPECT_EQ(selected.bottom, 700 - 51);
        // With the selected list running from 369 to 649, M is 509: the up button ends at 505 and
        // the down button begins at 513.
        const int M = (selected.top + selected.bottom) / 2;
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_UP).rect.bottom, M - 4);
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_UP).rect.right, 800 - 7);
        EXPECT_EQ(size(IDC_PAGE_INSERT_UP), upSize);
        EXPECT_EQ(w.Control(IDC_PAGE_INSERT_DOWN).rect.top, M + 4);
        w.Click(IDCANCEL);
    });
}

} // namespace
