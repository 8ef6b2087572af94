#include "catalogue/product_file.h"

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using Record = ProductFileRecord;

// Records are read and written in batches so that a large catalogue does not
// cost one system call per product.
constexpr std::size_t kBatchRecords = 256;

void PutText(char* record, Record::Slot slot, std::string_view text)
{
    const std::string_view fitted = sjis::WholeCharPrefix(text, slot.width);
    std::memcpy(record + slot.offset, fitted.data(), fitted.size());
}

// The text of a slot: its bytes up to the first NUL.
std::string_view SlotText(const char* record, Record::Slot slot)
{
    const char* start = record + slot.offset;
    const void* nul = std::memchr(start, '\0', slot.width + 1);
    const std::size_t length = nul ? static_cast<const char*>(nul) - start : slot.width + 1;
    return {start, length};
}

} // namespace

ProductFileRecord ProductFileRecord::FromProduct(const CProduct& product)
{
    Record record;
    Fill(record.bytes.data(), product);
    return record;
}

void ProductFileRecord::FillProduct(CProduct& product, const char* bytes)
{
    // The texts as the setters keep them: the numbers trimmed, the others as
    // they stand. The trimmed numbers are short enough to need no allocation.
    const std::string price = sjis::TrimWhiteSpace(SlotText(bytes, Record::price));
    const std::string tax = sjis::TrimSpaces(SlotText(bytes, Record::tax));
    const std::string rate = sjis::TrimWhiteSpace(SlotText(bytes, Record::rate));
    const std::string stock = sjis::TrimSpaces(SlotText(bytes, Record::stock));
    const std::string stockRepCount = sjis::TrimSpaces(SlotText(bytes, Record::stockRepCount));
    const std::string popupWidth = sjis::TrimSpaces(SlotText(bytes, Record::popupWidth));
    const std::string popupHeight = sjis::TrimSpaces(SlotText(bytes, Record::popupHeight));
    const std::string expoint = sjis::TrimSpaces(SlotText(bytes, Record::expoint));
    std::array<std::string_view, CProduct::kTextCount> texts;
    texts[CProduct::kName] = SlotText(bytes, Record::name);
    texts[CProduct::kPrice] = price;
    texts[CProduct::kTax] = tax;
    texts[CProduct::kRate] = rate;
    texts[CProduct::kStock] = stock;
    texts[CProduct::kMemo] = SlotText(bytes, Record::memo);
    texts[CProduct::kStockRepCount] = stockRepCount;
    texts[CProduct::kStockRepComment] = SlotText(bytes, Record::stockRepComment);
    texts[CProduct::kPopupUrl] = SlotText(bytes, Record::popupUrl);
    texts[CProduct::kPopupWidth] = popupWidth;
    texts[CProduct::kPopupHeight] = popupHeight;
    texts[CProduct::kCategory] = SlotText(bytes, Record::category);
    texts[CProduct::kImage] = SlotText(bytes, Record::image);
    texts[CProduct::kExpoint] = expoint;
    product.id.assign(SlotText(bytes, Record::id));
    product.AssignTexts(texts);
    product.SetStockManaged(bytes[Record::stockManagedFlag] == 'Y' ? 1 : 0);
    product.SetStockRepChar(bytes[Record::stockRepFlag]);
    product.SetPopup(bytes[Record::popupFlag] == 'Y' ? 1 : 0);
}

void ProductFileRecord::Fill(char* bytes, const CProduct& p)
{
    // The fields as their getters give them, which strip spaces from the
    // numbers, without copying the product.
    PutText(bytes, id, p.id);
    PutText(bytes, name, p.Text(CProduct::kName));
    PutText(bytes, price, sjis::TrimSpaces(p.Text(CProduct::kPrice)));
    PutText(bytes, tax, sjis::TrimSpaces(p.Text(CProduct::kTax)));
    PutText(bytes, category, p.Text(CProduct::kCategory));
    PutText(bytes, rate, sjis::TrimSpaces(p.Text(CProduct::kRate)));
    PutText(bytes, expoint, sjis::TrimSpaces(p.Text(CProduct::kExpoint)));
    PutText(bytes, stock, sjis::TrimSpaces(p.Text(CProduct::kStock)));
    bytes[stockManagedFlag] = p.GetStockManaged() != 0 ? 'Y' : 'N';
    bytes[stockRepFlag] = p.GetStockRepChar();
    PutText(bytes, stockRepCount, sjis::TrimSpaces(p.Text(CProduct::kStockRepCount)));
    PutText(bytes, stockRepComment, p.Text(CProduct::kStockRepComment));
    bytes[popupFlag] = p.GetPopupChar();
    PutText(bytes, popupUrl, p.Text(CProduct::kPopupUrl));
    PutText(bytes, popupWidth, sjis::TrimSpaces(p.Text(CProduct::kPopupWidth)));
    PutText(bytes, popupHeight, sjis::TrimSpaces(p.Text(CProduct::kPopupHeight)));
    PutText(bytes, memo, p.Text(CProduct::kMemo));
    PutText(bytes, image, p.Text(CProduct::kImage));
}

CProduct ProductFileRecord::ToProduct() const
{
    CProduct product;
    FillProduct(product, bytes.data());
    return product;
}

std::unique_ptr<CProductList> ReadProductRecords(CFile& file)
{
    auto catalogue = std::make_unique<CProductList>();
    // Room for every whole record the file holds now; a file that grows
    // meanwhile only costs the list a move of what it holds.
    catalogue->Reserve(static_cast<int>(std::min<std::size_t>(file.GetLength() / Record::kSize, INT_MAX)));
    std::vector<char> buffer(Record::kSize * kBatchRecords);
    std::size_t held = 0;
    for (;;) {
        const std::size_t n = file.Read(buffer.data() + held, buffer.size() - held);
        held += n;
        const std::size_t whole = held / Record::kSize;
        for (std::size_t i = 0; i < whole; ++i)
            Record::FillProduct(catalogue->AddNewTail(), buffer.data() + i * Record::kSize);
        const std::size_t rest = held - whole * Record::kSize;
        std::memmove(buffer.data(), buffer.data() + whole * Record::kSize, rest);
        held = rest;
        if (n == 0)
            break; // the file ended; `held` bytes of a partial record are ignored
    }
    return catalogue;
}

void WriteProductRecords(CFile& file, const CProductList& catalogue)
{
    std::vector<char> buffer(Record::kSize * kBatchRecords);
    std::size_t held = 0;
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        Record::Fill(buffer.data() + held * Record::kSize, catalogue.Peek(i));
        if (++held == kBatchRecords) {
            file.Write(buffer.data(), buffer.size());
            std::memset(buffer.data(), 0, buffer.size());
            held = 0;
        }
    }
    file.Write(buffer.data(), held * Record::kSize);
}

std::unique_ptr<CProductList> CProductFile::Load()
{
    return ReadProductRecords(*this);
}

void CProductFile::Save(const CProductList& catalogue)
{
    WriteProductRecords(*this, catalogue);
}

std::string GetCatalogueFilePath()
{
    return GetProgramFolder() + "product.dat";
}

bool WriteCatalogueFile(const std::string& path, const CProductList& catalogue)
{
    CAtomicFileWriter writer(path);
    bool written = false;
    if (writer.Open()) {
        try {
            WriteProductRecords(writer.File(), catalogue);
            writer.Commit();
            written = true;
        } catch (const CFileException&) {
            written = false;
        }
    }
    if (!written)
        ShowMessage(Sjis("商品情報ファイルの作成に失敗しました"));
    return written;
}

std::unique_ptr<CProductList> ReadCatalogueFile(const std::string& path)
{
    CProductFile file;
    if (!file.Open(path, CFile::modeRead))
        return nullptr;
    std::unique_ptr<CProductList> catalogue = file.Load();
    file.Close();
    return catalogue;
}
