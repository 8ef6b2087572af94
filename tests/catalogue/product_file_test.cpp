/*
 * Checks the product file from both sides: what a save puts on disk and what a load makes of given
 * bytes. The layout is pinned by a record built by hand from literal offsets and a product with
 * the same values, and each direction is compared against that pair. Other cases cover cutting and
 * trimming of texts, flag bytes, partial records, failed saves that must leave the old file alone,
 * and loads large enough or odd enough to take other paths. Each test works in a temporary folder
 * of its own, so they share no files.
 */
#include "catalogue/product_file.h"
#include "platform/atomic_file.h"
#include "text/encoding.h"

#include "support/product_builder.h"
#include "support/test_platform.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// Written as a number rather than taken from the code under test, so a change of the record's size
// makes these tests fail.
constexpr std::size_t kRecord = 1268;

// A record laid out by hand from the file format's offsets, independent of
// the code under test.
std::string HandMadeRecord()
{
    // Starting from NULs means that the unused rest of each slot is compared too: a save that left
    // stray bytes behind a text would not match.
    std::string r(kRecord, '\0');
    // Replaces as many bytes as the text has, so the record keeps its length and later offsets
    // stay put. A text has to fit its slot: the name at 65 may take 128 bytes and one NUL before
    // the price at 194.
    auto put = [&r](std::size_t offset, const std::string& text) { r.replace(offset, text.size(), text); };
    put(0, "A-1");
    put(65, Sjis("緑茶"));
    put(194, "980");
    put(201, "49");
    put(208, Sjis("お茶"));
    put(273, "5");
    put(276, "100");
    put(281, "12");
    put(286, "Y");
    put(287, "Y");
    put(288, "3");
    put(293, "low");
    put(358, "N");
    put(359, "http://shop.example/soldout.html");
    put(488, "300");
    put(493, "200");
    put(498, "line 1\r\nline 2");
    put(1011, "/home/shop/tea.jpg");
    return r;
}

CProduct TheProductOfTheRecord()
{
    // Must hold the same values as HandMadeRecord, field by field; a change to one needs the same
    // change in the other, or both offset tests fail.
    CProduct p = TestProduct("A-1")
                     .Name(Sjis("緑茶"))
                     .Price("980")
                     .Tax("49")
                     .Category(Sjis("お茶"))
                     .Rate("5")
                     .Expoint("100")
                     .Stock("12")
                     .StockManaged(1)
                     .StockRep(1)
                     .StockRepCount("3")
                     .StockRepComment("low")
                     .Popup(0)
                     .PopupUrl("http://shop.example/soldout.html")
                     .PopupWidth("300")
                     .PopupHeight("200")
                     .Memo("line 1\r\nline 2")
                     .Image("/home/shop/tea.jpg");
    return p;
}

std::unique_ptr<CProductList> Load(const std::string& path)
{
    // A load that gives nothing is recorded as a failure here and the null is still returned,
    // since the ASSERT macros work only in functions returning void.
    std::unique_ptr<CProductList> list = ReadCatalogueFile(path);
    EXPECT_TRUE(list);
    return list;
}

} // namespace

TEST(ProductFile, WritesTheRecordAtItsOffsets)
{
    TempFolder folder;
    // Comparing the whole file, not single fields, also catches a misplaced byte between slots and
    // a wrong total length.
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), CatalogueOf({TheProductOfTheRecord()})));
    EXPECT_EQ(folder.Read("product.dat"), HandMadeRecord());
}

TEST(ProductFile, ReadsTheRecordAtItsOffsets)
{
    TempFolder folder;
    folder.Write("product.dat", HandMadeRecord());
    const auto list = Load(folder.File("product.dat"));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0), TheProductOfTheRecord());
}

TEST(ProductFile, EmptyCatalogueIsAnEmptyFile)
{
    TempFolder folder;
    // An empty list still makes a file, and loading it gives a list with no products. That differs
    // from a missing file, which gives null.
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), CProductList()));
    EXPECT_EQ(folder.Read("product.dat"), "");
    EXPECT_EQ(Load(folder.File("product.dat"))->GetCount(), 0);
}

TEST(ProductFile, TrailingPartialRecordIsIgnored)
{
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 3; ++i)
        bytes += HandMadeRecord();
    // 3 * 1268 + 100 = 3904 bytes: three whole records and a rest too short for a fourth.
    bytes += std::string(100, 'x');
    folder.Write("product.dat", bytes);
    EXPECT_EQ(Load(folder.File("product.dat"))->GetCount(), 3);
}

TEST(ProductFile, ManyRecordsComeBackInOrder)
{
    // More records than one read batch holds, and a count that is not a
    // multiple of it.
    TempFolder folder;
    CProductList list;
    for (int i = 0; i < 1000; ++i)
        list.AddTail(TestProduct("P" + std::to_string(i)));
    list.AddTail(TestProduct("P0")); // duplicate numbers are both kept
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), list));
    // The size proves that nothing but records is stored, neither a header nor a count.
    EXPECT_EQ(std::filesystem::file_size(folder.File("product.dat")), 1001 * kRecord);
    const auto read = Load(folder.File("product.dat"));
    ASSERT_EQ(read->GetCount(), 1001);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(read->GetAt(i).GetId(), "P" + std::to_string(i));
    EXPECT_EQ(read->GetAt(1000).GetId(), "P0");
}

TEST(ProductFile, TextsAreCutToTheirSlotAtAWholeCharacter)
{
    TempFolder folder;
    CProduct p;
    // The memo is 88 bytes too long and loses them, while the name fills its 128 bytes exactly and
    // must come back uncut.
    p.SetMemo(std::string(600, 'm'));
    p.SetName(std::string(128, 'n'));
    // 63 ASCII bytes and then a double-byte character: the character does not
    // fit into the 64 bytes and is dropped whole.
    p.SetCategory(std::string(63, 'c') + Sjis("茶"));
    // Exactly 64 bytes ending in a whole double-byte character stays whole.
    p.SetStockRepComment(std::string(62, 'r') + Sjis("茶"));
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), CatalogueOf({p})));
    CProduct read = Load(folder.File("product.dat"))->GetAt(0);
    EXPECT_EQ(read.GetMemo(), std::string(512, 'm'));
    EXPECT_EQ(read.GetName(), std::string(128, 'n'));
    EXPECT_EQ(read.GetCategory(), std::string(63, 'c'));
    EXPECT_EQ(read.GetStockRepComment(), std::string(62, 'r') + Sjis("茶"));
}

TEST(ProductFile, NumbersAreWrittenWithoutSurroundingSpaces)
{
    TempFolder folder;
    CProduct p;
    p.SetTax(" 100 ");
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), CatalogueOf({p})));
    const std::string bytes = folder.Read("product.dat");
    // The length is given because the literal holds NULs and would otherwise end after "100". The
    // seven bytes are the whole tax slot, from 201 up to the category at 208.
    EXPECT_EQ(bytes.substr(201, 7), std::string("100\0\0\0\0", 7));
}

TEST(ProductFile, FlagBytes)
{
    struct Case {
        char stockManaged, stockRep, popup;
        int wantStockManaged, wantStockRep, wantPopup;
    };
    const Case cases[] = {
        {'Y', 'Y', 'Y', 1, 1, 1},
        {'N', 'N', 'N', 0, 0, 0},
        {'y', 'y', 'y', 0, 1, 0}, // only the notice flag accepts lower case
        {'\0', 'x', '1', 0, 0, 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Apart from the three flags the record is NULs, which still loads as one product with
        // empty texts.
        std::string record(kRecord, '\0');
        record[286] = c.stockManaged;
        record[287] = c.stockRep;
        record[358] = c.popup;
        folder.Write("product.dat", record);
        CProduct p = Load(folder.File("product.dat"))->GetAt(0);
        EXPECT_EQ(p.GetStockManaged(), c.wantStockManaged) << c.stockManaged;
        EXPECT_EQ(p.GetStockRep(), c.wantStockRep) << c.stockRep;
        EXPECT_EQ(p.GetPopup(), c.wantPopup) << c.popup;
    }
}

TEST(ProductFile, AnyNonZeroStockManagedIsWrittenAsY)
{
    TempFolder folder;
    CProduct p;
    // The flags differ in what counts as set: 5 in the stock flag is written as Y, but 2 in the
    // notice flag is written as N.
    p.SetStockManaged(5);
    p.SetStockRep(2);
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), CatalogueOf({p})));
    const std::string bytes = folder.Read("product.dat");
    EXPECT_EQ(bytes[286], 'Y');
    EXPECT_EQ(bytes[287], 'N');
    EXPECT_EQ(bytes[358], 'N');
}

TEST(ProductFile, PerRunFlagsStartAfreshAfterAReload)
{
    TempFolder folder;
    CProduct p = TestProduct("A");
    // Each flag gets the opposite of the value expected after loading, so one that found its way
    // into the file would show up below.
    p.SetSelectedForPage(1);
    p.SetPageUpdatePending(1);
    p.SetServerUpToDate(0);
    p.SetAddedThisRun(1);
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), CatalogueOf({p})));
    const CProduct read = Load(folder.File("product.dat"))->GetAt(0);
    EXPECT_EQ(read.GetSelectedForPage(), 0);
    EXPECT_EQ(read.GetPageUpdatePending(), 0);
    EXPECT_EQ(read.GetServerUpToDate(), 1);
    EXPECT_EQ(read.GetAddedThisRun(), 0);
}

TEST(ProductFile, MissingFileReadsAsNothing)
{
    TempFolder folder;
    EXPECT_EQ(ReadCatalogueFile(folder.File("product.dat")), nullptr);
}

TEST(ProductFile, SaveThatCannotStartKeepsTheOldFileAndSaysSo)
{
    TempFolder folder;
    MessageRecorder messages;
    // A folder in the file's place makes the save fail whatever rights the user running the test
    // has.
    std::filesystem::create_directory(folder.File("product.dat"));
    EXPECT_FALSE(WriteCatalogueFile(folder.File("product.dat"), CatalogueOf({TestProduct("A")})));
    ASSERT_EQ(messages.TextsUtf8(), std::vector<std::string>{"商品情報ファイルの作成に失敗しました"});
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("product.dat")));
}

TEST(ProductFile, SaveThatFailsPartWayKeepsTheOldFile)
{
    TempFolder folder;
    // The old file of two records fits under the limit of four, while the new one of twenty does
    // not, so the save starts and then fails midway.
    const std::string old = HandMadeRecord() + HandMadeRecord();
    folder.Write("product.dat", old);
    CProductList big;
    for (int i = 0; i < 20; ++i)
        big.AddTail(TheProductOfTheRecord());

    // Let writes fail once the file passes 4 records, as on a full disk.
    bool written = true;
    MessageRecorder messages;
    {
        // The inner braces destroy the limit before the checks that follow.
        const FileSizeLimit limit(4 * kRecord);
        if (!limit.Active())
            GTEST_SKIP() << "no file size limit on this platform";
        written = WriteCatalogueFile(folder.File("product.dat"), big);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(messages.TextsUtf8(), std::vector<std::string>{"商品情報ファイルの作成に失敗しました"});
    EXPECT_EQ(folder.Read("product.dat"), old);
    // Counts the folder's entries; the one allowed is product.dat itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST(ProductFile, LoadedProductsKeepTheirTextsWithoutTheirList)
{
    // The products of a load share one block of texts: each copy must read
    // the texts of its own product, keep them when the list goes, and keep
    // them when another copy of the same product is changed. (A file large
    // enough to be read ahead on a second thread.)
    constexpr int kCount = 6000;
    TempFolder folder;
    CProductList list;
    for (int i = 0; i < kCount; ++i) {
        // Number, name and price differ for each product and the memo's length varies, so a copy
        // that read a neighbour's texts would not compare equal.
        CProduct p = TheProductOfTheRecord();
        p.SetId("P" + std::to_string(i));
        p.SetName(Sjis("商品") + std::to_string(i));
        p.SetPrice(std::to_string(100 + i));
        p.SetMemo(std::string(static_cast<std::size_t>(i % 300), 'm'));
        list.AddTail(p);
    }
    ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), list));
    std::unique_ptr<CProductList> loaded = Load(folder.File("product.dat"));
    ASSERT_EQ(loaded->GetCount(), kCount);
    std::vector<CProduct> kept;
    // Takes every seventh product, so kept[k] is product 7 * k. kept[50] is therefore product 350,
    // the same one that is copied again and changed below.
    for (int i = 0; i < kCount; i += 7)
        kept.push_back(loaded->GetAt(i));
    CProduct changed = loaded->GetAt(350);
    // The list has to go before the texts are read; otherwise the copies could be leaning on it
    // unnoticed.
    loaded.reset();
    changed.SetMemo("changed");
    changed.SetPrice(" 1 ");
    // Compared with the list that was saved, as the loaded one no longer exists.
    for (std::size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(kept[k], list.Peek(static_cast<int>(k * 7))) << "product " << k * 7;
    EXPECT_EQ(kept[50].GetMemo(), list.Peek(350).GetMemo());
    EXPECT_EQ(changed.GetMemo(), "changed");
    EXPECT_EQ(changed.GetPrice(), "1");
    EXPECT_EQ(changed.GetName(), list.Peek(350).GetName());
    EXPECT_NE(changed, kept[50]);
}

TEST(ProductFile, FullRecordsFromAFileOfUnknownLengthComeBackWhole)
{
    // A pipe has no length to size the room for the texts by, so the load
    // takes more as it goes; records whose slots hold no NUL at all give
    // each text its most bytes (the slot and the byte behind it).
    TempFolder folder;
    const std::string path = folder.File("product.dat");
    // Failing to make a pipe excuses the test only on a platform without them; elsewhere it is a
    // failure.
    if (!MakeFifo(path)) {
        ASSERT_FALSE(FifosExist()) << "no FIFO could be made";
        GTEST_SKIP() << "no named pipes on this platform";
    }
    std::string records;
    std::vector<CProduct> expected;
    for (int i = 0; i < 1000; ++i) {
        ProductFileRecord record;
        const char fill = static_cast<char>('a' + i % 26);
        // No byte is NUL, so a text cannot end early inside its slot. Every third record is
        // replaced by the hand-made one, mixing short texts with the longest.
        record.bytes.fill(fill);
        if (i % 3 == 0)
            std::copy_n(HandMadeRecord().data(), kRecord, record.bytes.data());
        // The file's last byte of each record is NUL for even i and filled for odd i, so the image
        // text is tried with and without an end.
        record.bytes[kRecord - 1] = static_cast<char>(i % 2 == 0 ? '\0' : fill);
        records.append(record.bytes.data(), kRecord);
        expected.push_back(record.ToProduct());
    }
    // Opening a pipe for writing waits until a reader opens it, so writing on this thread would
    // never get as far as the load.
    std::thread writer([&] { std::ofstream(path, std::ios::binary).write(records.data(), records.size()); });
    std::unique_ptr<CProductList> loaded = ReadCatalogueFile(path);
    // Joined before the assertions, because leaving the test with a joinable thread would end the
    // whole program.
    writer.join();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetCount(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(loaded->Peek(i), expected[static_cast<std::size_t>(i)]) << "record " << i;
    // Record 1 is filled with 'b' and is not one of the hand-made ones, so its memo has the
    // greatest length.
    EXPECT_EQ(loaded->GetAt(1).GetMemo(), std::string(ProductFileRecord::memo.width + 1, 'b'));
}
