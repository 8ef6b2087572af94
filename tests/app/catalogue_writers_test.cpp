// The windowed program and vitrine-cli writing the product file at once: the
// product list holds the catalogue between saves while an import runs beside
// it; each save keeps what the other program wrote and adds the owner's one
// change, or says why that change cannot be added.

#include "app/catalogue_fixture.h"
#include "app/product_list_dlg.h"
#include "platform/file_lock.h"
#include "support/process_run.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace {

ProcessRun RunCli(const std::vector<std::string>& args)
{
    return RunProcess(std::filesystem::absolute(VITRINE_CLI_PATH).string(), args);
}

const char* const kConflict = "別のプログラムが商品情報ファイルを書き換えたため";

enum class Owner { adds, changes, deletes };

struct WritersCase {
    const char* name;
    const char* csv;              // what vitrine-cli imports while the list is open
    Owner owner;                  // what the owner then does in the list
    const char* target;           // the product the owner adds, changes or deletes
    std::vector<std::string> ids; // the file afterwards, in order
    const char* priceOfB;         // B's price in the file afterwards
    bool refused;                 // the owner's change could not be applied
};

class CatalogueWritersTest : public CatalogueTest, public ::testing::WithParamInterface<WritersCase> {
protected:
    CatalogueWritersTest() { StoreSettings("0", 0, 0); }

    static int RowOf(CMemoryDialog& w, const std::string& id)
    {
        const std::vector<std::string> ids = w.RowTexts(IDC_PRODUCT_LIST_PRODUCTS, 0);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id)
                return static_cast<int>(i);
        ADD_FAILURE() << id << " is not listed";
        return -1;
    }
};

TEST_P(CatalogueWritersTest, SaveKeepsTheOtherProgramsWriteAndAddsTheOwnersChange)
{
    const WritersCase& c = GetParam();
    StoreCatalogueFile({MakeProduct("A", "a", "1"), MakeProduct("B", "b", "2"), MakeProduct("C", "c", "3")});
    folder.Write("in.csv", c.csv);

    std::vector<CMemoryUiPeer::Script> entries;
    if (c.owner != Owner::deletes)
        entries.push_back([&](CMemoryDialog& entry) {
            if (c.owner == Owner::adds) {
                entry.Type(IDC_PRODUCT_EDIT_ID, c.target);
                entry.Type(IDC_PRODUCT_EDIT_PRICE, "9");
            }
            entry.TypeUtf8(IDC_PRODUCT_EDIT_NAME, "店主の名前");
            entry.Click(IDOK);
        });
    peer.ExpectModal(IDD_PRODUCT_LIST, [&](CMemoryDialog& w) {
        // The list has read the file; now the other program writes it.
        const ProcessRun import = RunCli({"--program-folder", folder.Path(), "import-csv", folder.File("in.csv")});
        ASSERT_EQ(import.exitCode, 0) << import.err;
        switch (c.owner) {
        case Owner::adds:
            w.Click(IDC_PRODUCT_LIST_ADD);
            break;
        case Owner::changes:
            w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS, RowOf(w, c.target));
            w.Click(IDC_PRODUCT_LIST_CHANGE);
            break;
        case Owner::deletes:
            messages.AnswerNext(MessageAnswer::ok);
            w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS, RowOf(w, c.target));
            w.Click(IDC_PRODUCT_LIST_DELETE);
            break;
        }
        // The list shows what the file holds.
        std::vector<std::string> shown = Utf8(w.RowTexts(IDC_PRODUCT_LIST_PRODUCTS, 0));
        std::reverse(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.ids);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    for (auto& entry : entries)
        peer.ExpectModal(IDD_PRODUCT_EDIT, std::move(entry));
    CProductListDlg dlg;
    dlg.DoModal();

    EXPECT_EQ(StoredIds(), c.ids);
    const std::unique_ptr<CProductList> stored = StoredCatalogue();
    for (int i = 0; i < stored->GetCount(); ++i) {
        if (stored->Peek(i).GetId() == "B") {
            EXPECT_EQ(stored->GetAt(i).GetPrice(), c.priceOfB);
        }
    }
    bool toldOfConflict = false;
    for (const std::string& text : messages.TextsUtf8())
        toldOfConflict = toldOfConflict || text.find(kConflict) != std::string::npos;
    EXPECT_EQ(toldOfConflict, c.refused) << ::testing::PrintToString(messages.TextsUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    OwnerAndImport, CatalogueWritersTest,
    ::testing::Values(
        WritersCase{"AddBesideNewProducts",
                    "id,name,price\r\nX,x,5\r\nY,y,6\r\n",
                    Owner::adds,
                    "O-1",
                    {"A", "B", "C", "X", "Y", "O-1"},
                    "2",
                    false},
        WritersCase{"ChangeBesideNewProducts",
                    "id,name,price\r\nX,x,5\r\n",
                    Owner::changes,
                    "B",
                    {"A", "B", "C", "X"},
                    "2",
                    false},
        WritersCase{
            "DeleteBesideNewProducts", "id,name,price\r\nX,x,5\r\n", Owner::deletes, "A", {"B", "C", "X"}, "2", false},
        WritersCase{"ChangeOfAProductTheImportChanged",
                    "id,name,price\r\nB,b,20\r\n",
                    Owner::changes,
                    "B",
                    {"A", "B", "C"},
                    "20",
                    true},
        WritersCase{"DeleteOfAProductTheImportChanged",
                    "id,name,price\r\nB,b,20\r\n",
                    Owner::deletes,
                    "B",
                    {"A", "B", "C"},
                    "20",
                    true},
        WritersCase{"AddOfANumberTheImportAdded",
                    "id,name,price\r\nO-1,x,5\r\n",
                    Owner::adds,
                    "O-1",
                    {"A", "B", "C", "O-1"},
                    "2",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueWritersTest, ChangedProductKeepsTheOwnersNameBesideTheImport)
{
    // The change that was applied is the owner's whole change, on top of the
    // import's products.
    StoreCatalogueFile({MakeProduct("A", "a", "1"), MakeProduct("B", "b", "2")});
    folder.Write("in.csv", "id,name,price\r\nX,x,5\r\n");
    peer.ExpectModal(IDD_PRODUCT_LIST, [&](CMemoryDialog& w) {
        ASSERT_EQ(RunCli({"--program-folder", folder.Path(), "import-csv", folder.File("in.csv")}).exitCode, 0);
        w.SelectRow(IDC_PRODUCT_LIST_PRODUCTS, RowOf(w, "B"));
        w.Click(IDC_PRODUCT_LIST_CHANGE);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    peer.ExpectModal(IDD_PRODUCT_EDIT, [](CMemoryDialog& entry) {
        entry.TypeUtf8(IDC_PRODUCT_EDIT_NAME, "店主の名前");
        entry.Type(IDC_PRODUCT_EDIT_PRICE, "77");
        entry.Click(IDOK);
    });
    CProductListDlg dlg;
    dlg.DoModal();
    const std::unique_ptr<CProductList> stored = StoredCatalogue();
    ASSERT_EQ(stored->GetCount(), 3);
    EXPECT_EQ(sjis::ToUtf8(stored->Peek(1).GetName()), "店主の名前");
    EXPECT_EQ(stored->GetAt(1).GetPrice(), "77");
    EXPECT_EQ(stored->Peek(2).GetId(), "X");
    // No conflict; the change still waits for a page update after the re-read.
    EXPECT_EQ(messages.TextsUtf8(),
              (std::vector<std::string>{"[ページ更新]を、まだ実行していません。このまま終了しますか？"}));
}

TEST_F(CatalogueWritersTest, ASaveWhileAnotherProgramHoldsTheFileNamesItAndWritesNothing)
{
    StoreCatalogueFile({MakeProduct("A", "a", "1")});
    const std::string before = folder.Read("product.dat");
    CFileLock other;
    peer.ExpectModal(IDD_PRODUCT_LIST, [&](CMemoryDialog& w) {
        ASSERT_EQ(other.Acquire(GetCatalogueFilePath()), CFileLock::Outcome::locked);
        w.Click(IDC_PRODUCT_LIST_ADD);
        EXPECT_EQ(folder.Read("product.dat"), before);
        // The product stays in the list; once the other program is done, the
        // next save writes it with the next change.
        other.Release();
        w.Click(IDC_PRODUCT_LIST_ADD);
        w.Click(IDC_PRODUCT_LIST_EXIT);
    });
    for (const char* id : {"N-1", "N-2"})
        peer.ExpectModal(IDD_PRODUCT_EDIT, [id](CMemoryDialog& entry) {
            entry.Type(IDC_PRODUCT_EDIT_ID, id);
            entry.Type(IDC_PRODUCT_EDIT_NAME, "n");
            entry.Type(IDC_PRODUCT_EDIT_PRICE, "5");
            entry.Click(IDOK);
        });
    CProductListDlg dlg;
    dlg.DoModal();
    ASSERT_FALSE(messages.TextsUtf8().empty());
    EXPECT_NE(messages.TextsUtf8()[0].find("app_tests"), std::string::npos) << messages.TextsUtf8()[0];
    EXPECT_NE(messages.TextsUtf8()[0].find("使用中"), std::string::npos);
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"A", "N-1", "N-2"}));
}

} // namespace
