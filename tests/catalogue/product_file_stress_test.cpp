// The product file read ahead on a second thread, over and over: every load
// must give exactly the products that a plain read of the same bytes, record
// by record on one thread, gives. Run under the thread checker
// (scripts/sanitize-thread.sh) it also shows any data race between the
// reader thread and the loader.

#include "catalogue/product_file.h"
#include "platform/read_ahead.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Products of every shape: empty and full slots, double-byte text, each flag.
CProductList VariedCatalogue(int count)
{
    CProductList catalogue;
    for (int i = 0; i < count; ++i) {
        CProduct p;
        p.SetId("P-" + std::to_string(i));
        p.SetName(std::string(static_cast<std::size_t>(i % 129), static_cast<char>('a' + i % 26)) + "\x93\xFA");
        p.SetPrice(std::to_string(i % 100000));
        if (i % 3 == 0)
            p.SetTax(std::to_string(i % 1000));
        p.SetCategory(i % 5 == 0 ? std::string() : "cat" + std::to_string(i % 17));
        p.SetStockManaged(i % 2);
        p.SetStock(std::to_string(i % 10000));
        p.SetStockRep(i % 4 == 1 ? 1 : 0);
        p.SetPopup(i % 7 == 0 ? 1 : 0);
        p.SetPopupUrl("http://shop.example/" + std::to_string(i));
        p.SetMemo(std::string(static_cast<std::size_t>(i % 600), 'm'));
        p.SetImage(i % 2 ? "C:\\pics\\" + std::to_string(i) + ".jpg" : std::string());
        catalogue.AddTail(p);
    }
    return catalogue;
}

} // namespace

// The loads and short reads below are done in rounds, each a test of its own,
// so that they run side by side; together they make the whole number.
constexpr int kRounds = 4;

class ProductFileReadAhead : public ::testing::TestWithParam<int> {};

TEST_P(ProductFileReadAhead, EveryLoadGivesWhatAPlainReadGives)
{
    // Enough records for the reader thread (eight pieces of 512 records and
    // more), ending in a partial record.
    constexpr int kRecords = 4 * 1024 + 37;
    TempFolder folder;
    const std::string path = folder.File("product.dat");
    ASSERT_TRUE(WriteCatalogueFile(path, VariedCatalogue(kRecords)));
    {
        CFile tail;
        ASSERT_TRUE(tail.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate));
        tail.SeekToEnd();
        tail.Write("partial");
    }

    // The reference: each record on this thread alone.
    const std::string bytes = ReadWholeFile(path);
    std::vector<CProduct> expected;
    for (std::size_t at = 0; at + ProductFileRecord::kSize <= bytes.size(); at += ProductFileRecord::kSize) {
        ProductFileRecord record;
        std::memcpy(record.bytes.data(), bytes.data() + at, ProductFileRecord::kSize);
        expected.push_back(record.ToProduct());
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kRecords));

    for (int load = 0; load < 300 / kRounds; ++load) {
        const std::unique_ptr<CProductList> loaded = ReadCatalogueFile(path);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->GetCount(), kRecords) << "load " << load;
        for (int i = 0; i < kRecords; ++i)
            ASSERT_TRUE(loaded->Peek(i) == expected[static_cast<std::size_t>(i)])
                << "load " << load << ", product " << i;
    }
}

TEST_P(ProductFileReadAhead, ThousandsOfShortReadsAheadMakeTheWholeFile)
{
    // Small pieces: the reader thread and the caller meet at every piece.
    TempFolder folder;
    std::string bytes(64 * 1268 + 11, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 % 251);
    folder.Write("data", bytes);
    for (int run = 0; run < 3000 / kRounds; ++run) {
        CFile file;
        ASSERT_TRUE(file.Open(folder.File("data"), CFile::modeRead));
        CReadAhead pieces(file, 1268);
        std::string read;
        for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next())
            read.append(piece);
        ASSERT_TRUE(read == bytes) << "round " << GetParam() << ", run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, ProductFileReadAhead, ::testing::Range(0, kRounds));
