#include "catalogue/product_file.h"

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
inline std::string_view SlotText(const char* record, Record::Slot slot)
{
    const char* start = record + slot.offset;
    std::size_t length;
    if (slot.width < 8 && std::endian::native == std::endian::little) {
        // The numbers' narrow slots, and the byte behind each, in one word:
        // a call to the C library would cost more than the search. (Each of
        // these slots lies well inside the record.)
        std::uint64_t word;
        std::memcpy(&word, start, sizeof word);
        // The lowest byte flagged is the first NUL: a byte is flagged wrongly
        // only above a NUL.
        const std::uint64_t nuls = (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
        length = nuls == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(nuls)) / 8;
        length = std::min(length, slot.width + 1);
    } else {
        const void* nul = std::memchr(start, '\0', slot.width + 1);
        length = nul ? static_cast<const char*>(nul) - start : slot.width + 1;
    }
    return {start, length};
}

void FillFlags(CProduct& product, const char* bytes)
{
    product.SetStockManaged(bytes[Record::stockManagedFlag] == 'Y' ? 1 : 0);
    product.SetStockRepChar(bytes[Record::stockRepFlag]);
    product.SetPopup(bytes[Record::popupFlag] == 'Y' ? 1 : 0);
}

// Room for the texts of the products of one load, in large blocks that the
// products share: one block sized for every record the file held when the
// load began, and more only for a file that grew meanwhile.
class CLoadTextRoom {
public:
    explicit CLoadTextRoom(std::size_t records) : m_records(std::max<std::size_t>(records, kBatchRecords)) {}
    ~CLoadTextRoom()
    {
        if (m_block)
            m_block->Shrink(m_used);
    }
    CLoadTextRoom(const CLoadTextRoom&) = delete;
    CLoadTextRoom& operator=(const CLoadTextRoom&) = delete;

    // Room for one record's texts.
    char* Take()
    {
        if (!m_block || m_block->Size() - m_used < Record::kMostTextBytes) {
            if (m_block)
                m_block->Shrink(m_used);
            m_block = std::make_shared<CLargeBlock>(m_records * Record::kMostTextBytes);
            m_used = 0;
        }
        return m_block->Data() + m_used;
    }
    void Used(std::size_t bytes) { m_used += bytes; }
    const std::shared_ptr<CLargeBlock>& Block() const { return m_block; }

private:
    std::size_t m_records;
    std::shared_ptr<CLargeBlock> m_block;
    std::size_t m_used = 0;
};

} // namespace

ProductFileRecord ProductFileRecord::FromProduct(const CProduct& product)
{
    Record record;
    Fill(record.bytes.data(), product);
    return record;
}

std::array<std::string_view, CProduct::kTextCount> ProductFileRecord::Texts(const char* bytes)
{
    // As the setters keep them: the numbers trimmed, the others as they stand.
    std::array<std::string_view, CProduct::kTextCount> texts;
    texts[CProduct::kName] = SlotText(bytes, Record::name);
    texts[CProduct::kPrice] = sjis::TrimmedWhiteSpace(SlotText(bytes, Record::price));
    texts[CProduct::kTax] = sjis::TrimmedSpaces(SlotText(bytes, Record::tax));
    texts[CProduct::kCategory] = SlotText(bytes, Record::category);
    texts[CProduct::kRate] = sjis::TrimmedWhiteSpace(SlotText(bytes, Record::rate));
    texts[CProduct::kExpoint] = sjis::TrimmedSpaces(SlotText(bytes, Record::expoint));
    texts[CProduct::kStock] = sjis::TrimmedSpaces(SlotText(bytes, Record::stock));
    texts[CProduct::kStockRepCount] = sjis::TrimmedSpaces(SlotText(bytes, Record::stockRepCount));
    texts[CProduct::kStockRepComment] = SlotText(bytes, Record::stockRepComment);
    texts[CProduct::kPopupUrl] = SlotText(bytes, Record::popupUrl);
    texts[CProduct::kPopupWidth] = sjis::TrimmedSpaces(SlotText(bytes, Record::popupWidth));
    texts[CProduct::kPopupHeight] = sjis::TrimmedSpaces(SlotText(bytes, Record::popupHeight));
    texts[CProduct::kMemo] = SlotText(bytes, Record::memo);
    texts[CProduct::kImage] = SlotText(bytes, Record::image);
    return texts;
}

void ProductFileRecord::FillProduct(CProduct& product, const char* bytes)
{
    product.id.assign(SlotText(bytes, Record::id));
    product.AssignTexts(Texts(bytes));
    FillFlags(product, bytes);
}

std::size_t ProductFileRecord::FillProductSharing(CProduct& product, const char* bytes,
                                                  const std::shared_ptr<CLargeBlock>& block, char* room)
{
    product.id.assign(SlotText(bytes, Record::id));
    const std::array<std::string_view, CProduct::kTextCount> texts = Texts(bytes);
    CProduct::TextEnds ends;
    std::size_t used = 0;
    for (int i = 0; i < CProduct::kTextCount; ++i) {
        std::memcpy(room + used, texts[i].data(), texts[i].size());
        used += texts[i].size();
        ends[i] = static_cast<std::uint32_t>(used);
    }
    product.ShareTexts(std::shared_ptr<const char>(block, room), ends);
    FillFlags(product, bytes);
    return used;
}

void ProductFileRecord::Fill(char* bytes, const CProduct& p)
{
    // The fields as their getters give them, which strip spaces from the
    // numbers, without copying the product.
    PutText(bytes, id, p.id);
    PutText(bytes, name, p.Text(CProduct::kName));
    PutText(bytes, price, sjis::TrimmedSpaces(p.Text(CProduct::kPrice)));
    PutText(bytes, tax, sjis::TrimmedSpaces(p.Text(CProduct::kTax)));
    PutText(bytes, category, p.Text(CProduct::kCategory));
    PutText(bytes, rate, sjis::TrimmedSpaces(p.Text(CProduct::kRate)));
    PutText(bytes, expoint, sjis::TrimmedSpaces(p.Text(CProduct::kExpoint)));
    PutText(bytes, stock, sjis::TrimmedSpaces(p.Text(CProduct::kStock)));
    bytes[stockManagedFlag] = p.GetStockManaged() != 0 ? 'Y' : 'N';
    bytes[stockRepFlag] = p.GetStockRepChar();
    PutText(bytes, stockRepCount, sjis::TrimmedSpaces(p.Text(CProduct::kStockRepCount)));
    PutText(bytes, stockRepComment, p.Text(CProduct::kStockRepComment));
    bytes[popupFlag] = p.GetPopupChar();
    PutText(bytes, popupUrl, p.Text(CProduct::kPopupUrl));
    PutText(bytes, popupWidth, sjis::TrimmedSpaces(p.Text(CProduct::kPopupWidth)));
    PutText(bytes, popupHeight, sjis::TrimmedSpaces(p.Text(CProduct::kPopupHeight)));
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
    const std::size_t records = file.GetLength() / Record::kSize;
    catalogue->Reserve(static_cast<int>(std::min<std::size_t>(records, INT_MAX)));
    CLoadTextRoom room(records);
    std::vector<char> buffer(Record::kSize * kBatchRecords);
    std::size_t held = 0;
    for (;;) {
        const std::size_t n = file.Read(buffer.data() + held, buffer.size() - held);
        held += n;
        const std::size_t whole = held / Record::kSize;
        for (std::size_t i = 0; i < whole; ++i) {
            char* texts = room.Take();
            room.Used(Record::FillProductSharing(catalogue->AddNewTail(), buffer.data() + i * Record::kSize,
                                                 room.Block(), texts));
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
