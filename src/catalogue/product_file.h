#pragma once
// The product file "product.dat": one fixed 1268-byte record per product, in
// catalogue order, with no header. Text slots hold at most their width in
// bytes followed by NUL bytes; flags are one byte, 'Y' or 'N'.

#include "catalogue/product_list.h"
#include "platform/file.h"
#include "platform/memory.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct ProductFileRecord {
    static constexpr std::size_t kSize = 1268;

    // A text slot: `offset` in the record, `width` bytes of text at most,
    // followed by at least one NUL byte.
    struct Slot {
        std::size_t offset;
        std::size_t width;
    };
    static constexpr Slot id{0, 64};
    static constexpr Slot name{65, 128};
    static constexpr Slot price{194, 6};
    static constexpr Slot tax{201, 6};
    static constexpr Slot category{208, 64};
    static constexpr Slot rate{273, 2};
    static constexpr Slot expoint{276, 4};
    static constexpr Slot stock{281, 4};
    static constexpr std::size_t stockManagedFlag = 286;
    static constexpr std::size_t stockRepFlag = 287;
    static constexpr Slot stockRepCount{288, 4};
    static constexpr Slot stockRepComment{293, 64};
    static constexpr std::size_t popupFlag = 358;
    static constexpr Slot popupUrl{359, 128};
    static constexpr Slot popupWidth{488, 4};
    static constexpr Slot popupHeight{493, 4};
    static constexpr Slot memo{498, 512};
    static constexpr Slot image{1011, 256};
    // The most bytes the texts of a record other than its number can take in
    // a product: each slot's width, and its end byte when it holds no NUL.
    static constexpr std::size_t kMostTextBytes =
        (name.width + 1) + (price.width + 1) + (tax.width + 1) + (category.width + 1) + (rate.width + 1) +
        (expoint.width + 1) + (stock.width + 1) + (stockRepCount.width + 1) + (stockRepComment.width + 1) +
        (popupUrl.width + 1) + (popupWidth.width + 1) + (popupHeight.width + 1) + (memo.width + 1) + (image.width + 1);

    std::array<char, kSize> bytes{};

    // A record from a product. A text longer than its slot is cut at the last
    // whole character that fits.
    static ProductFileRecord FromProduct(const CProduct& product);
    // The same into the kSize bytes at `bytes`, which must be all 0.
    static void Fill(char* bytes, const CProduct& product);
    // A fresh product (per-run flags at their construction values) from a record.
    CProduct ToProduct() const;
    // The same into `product`, at its construction values, from the kSize
    // bytes at `bytes`.
    static void FillProduct(CProduct& product, const char* bytes);
    // The same, with the product's texts written at `room` (kMostTextBytes
    // at least) in `block`, which the product then shares. Returns the bytes
    // of the room used.
    static std::size_t FillProductSharing(CProduct& product, const char* bytes,
                                          const std::shared_ptr<CLargeBlock>& block, char* room);

private:
    // Writes the texts of the record at `bytes` but its number at `room`
    // (kMostTextBytes at least), in the product's order and trimmed as its
    // setters trim them, with the end of each into `ends`. Returns the bytes
    // written.
    static std::size_t PackTexts(const char* bytes, char* room, CProduct::TextEnds& ends);
};

// The product file open for reading or writing, with the catalogue it holds.
class CProductFile : public CFile {
public:
    // Reads whole records up to the end of the file; a trailing partial record
    // is ignored. Throws CFileException when a read fails.
    std::unique_ptr<CProductList> Load();
    // Writes every product's record in catalogue order. Throws CFileException
    // when a write fails.
    void Save(const CProductList& catalogue);
};

// The records of a whole file, and the writing of them, for any open file.
std::unique_ptr<CProductList> ReadProductRecords(CFile& file);
void WriteProductRecords(CFile& file, const CProductList& catalogue);

// The catalogue file of the program folder.
std::string GetCatalogueFilePath();

// Replaces the file at `path` with the catalogue. The old file is replaced only
// once the new one is whole: when anything fails the user sees
// "商品情報ファイルの作成に失敗しました", the old file stays as it was, and the
// result is false.
bool WriteCatalogueFile(const std::string& path, const CProductList& catalogue);

// The catalogue in the file at `path`; nothing when the file cannot be opened.
// Throws CFileException when it opens but cannot be read.
std::unique_ptr<CProductList> ReadCatalogueFile(const std::string& path);
