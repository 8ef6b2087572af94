#include "catalogue/product_file.h"

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <cstring>
#include <vector>

namespace {

using Record = ProductFileRecord;

// Records are read and written in batches so that a large catalogue does not
// cost one system call per product.
constexpr std::size_t kBatchRecords = 256;

void PutText(Record& record, Record::Slot slot, const std::string& text)
{
    const std::string_view fitted = sjis::WholeCharPrefix(text, slot.width);
    std::memcpy(record.bytes.data() + slot.offset, fitted.data(), fitted.size());
}

std::string GetText(const Record& record, Record::Slot slot)
{
    const char* start = record.bytes.data() + slot.offset;
    const void* nul = std::memchr(start, '\0', slot.width + 1);
    const std::size_t length = nul ? static_cast<const char*>(nul) - start : slot.width + 1;
    return std::string(start, length);
}

} // namespace

ProductFileRecord ProductFileRecord::FromProduct(CProduct product)
{
    Record record;
    PutText(record, id, product.GetId());
    PutText(record, name, product.GetName());
    PutText(record, price, product.GetPrice());
    PutText(record, tax, product.GetTax());
    PutText(record, category, product.GetCategory());
    PutText(record, rate, product.GetRate());
    PutText(record, expoint, product.GetExpoint());
    PutText(record, stock, product.GetStock());
    record.bytes[stockManagedFlag] = product.GetStockManaged() != 0 ? 'Y' : 'N';
    record.bytes[stockRepFlag] = product.GetStockRepChar();
    PutText(record, stockRepCount, product.GetStockRepCount());
    PutText(record, stockRepComment, product.GetStockRepComment());
    record.bytes[popupFlag] = product.GetPopupChar();
    PutText(record, popupUrl, product.GetPopupUrl());
    PutText(record, popupWidth, product.GetPopupWidth());
    PutText(record, popupHeight, product.GetPopupHeight());
    PutText(record, memo, product.GetMemo());
    PutText(record, image, product.GetImage());
    return record;
}

CProduct ProductFileRecord::ToProduct() const
{
    CProduct product;
    product.SetId(GetText(*this, id));
    product.SetName(GetText(*this, name));
    product.SetPrice(GetText(*this, price));
    product.SetTax(GetText(*this, tax));
    product.SetCategory(GetText(*this, category));
    product.SetRate(GetText(*this, rate));
    product.SetExpoint(GetText(*this, expoint));
    product.SetStock(GetText(*this, stock));
    product.SetStockManaged(bytes[stockManagedFlag] == 'Y' ? 1 : 0);
    product.SetStockRepChar(bytes[stockRepFlag]);
    product.SetStockRepCount(GetText(*this, stockRepCount));
    product.SetStockRepComment(GetText(*this, stockRepComment));
    product.SetPopup(bytes[popupFlag] == 'Y' ? 1 : 0);
    product.SetPopupUrl(GetText(*this, popupUrl));
    product.SetPopupWidth(GetText(*this, popupWidth));
    product.SetPopupHeight(GetText(*this, popupHeight));
    product.SetMemo(GetText(*this, memo));
    product.SetImage(GetText(*this, image));
    return product;
}

std::unique_ptr<CProductList> ReadProductRecords(CFile& file)
{
    auto catalogue = std::make_unique<CProductList>();
    std::vector<char> buffer(Record::kSize * kBatchRecords);
    std::size_t held = 0;
    for (;;) {
        const std::size_t n = file.Read(buffer.data() + held, buffer.size() - held);
        held += n;
        const std::size_t whole = held / Record::kSize;
        Record record;
        for (std::size_t i = 0; i < whole; ++i) {
            std::memcpy(record.bytes.data(), buffer.data() + i * Record::kSize, Record::kSize);
            catalogue->AddTail(record.ToProduct());
        }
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
    std::vector<char> buffer;
    buffer.reserve(Record::kSize * kBatchRecords);
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        const Record record = Record::FromProduct(catalogue.Peek(i));
        buffer.insert(buffer.end(), record.bytes.begin(), record.bytes.end());
        if (buffer.size() >= Record::kSize * kBatchRecords) {
            file.Write(buffer.data(), buffer.size());
            buffer.clear();
        }
    }
    file.Write(buffer.data(), buffer.size());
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
