#include "catalogue/product_file.h"

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/read_ahead.h"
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
// Reading in larger pieces costs fewer hand-overs between the threads.
constexpr std::size_t kReadRecords = 512;

void PutText(char* record, Record::Slot slot, std::string_view text)
{
    const std::string_view fitted = sjis::WholeCharPrefix(text, slot.width);
    std::memcpy(record + slot.offset, fitted.data(), fitted.size());
}

// Where the first NUL among the eight bytes at `start` is, 8 when there is
// none. Little-endian machines only: the lowest byte flagged is the first
// NUL, as a byte is flagged wrongly only above a NUL.
inline std::size_t FirstNulInWord(const char* start)
{
    std::uint64_t word;
    std::memcpy(&word, start, sizeof word);
    const std::uint64_t nuls = (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
    return nuls == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(nuls)) / 8;
}

// The length of the text at `start`, `most` bytes at most: its bytes up to
// the first NUL. Word by word while a word fits (a call to the C library's
// search costs more than the short texts most slots hold), then by that
// search for a long text.
inline std::size_t TextLength(const char* start, std::size_t most)
{
    std::size_t length = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::size_t kWordScan = 64;
        for (; length + 8 <= most && length < kWordScan; length += 8) {
            const std::size_t nul = FirstNulInWord(start + length);
            if (nul < 8)
                return length + nul;
        }
    }
    const void* nul = std::memchr(start + length, '\0', most - length);
    return nul ? static_cast<const char*>(nul) - start : most;
}

// The text of a slot: its bytes up to the first NUL, or the slot and the byte
// behind it when they hold none.
inline std::string_view SlotText(const char* record, Record::Slot slot)
{
    return {record + slot.offset, TextLength(record + slot.offset, slot.width + 1)};
}

// The text of one of the numbers' narrow slots, found in one word: each lies
// well inside the record, so the word can be read whatever the slot holds.
inline std::string_view NarrowSlotText(const char* record, Record::Slot slot)
{
    const char* start = record + slot.offset;
    if constexpr (std::endian::native == std::endian::little) {
        return {start, std::min(FirstNulInWord(start), slot.width + 1)};
    } else {
        return SlotText(record, slot);
    }
}

// Appends texts to the room of a record, ending each.
class CTextPacker {
public:
    // `ends` has room for the end of every text put.
    CTextPacker(char* room, std::uint32_t* ends) : m_room(room), m_ends(ends) {}

    void Put(std::string_view text)
    {
        std::memcpy(m_room + m_used, text.data(), text.size());
        End(text.size());
    }
    // A number of a narrow slot, copied in one word: the room of the texts
    // that follow it takes the rest of the word, and the word lies inside the
    // record.
    void PutNumber(std::string_view text)
    {
        std::memcpy(m_room + m_used, text.data(), 8);
        End(text.size());
    }
    std::size_t Used() const { return m_used; }

private:
    void End(std::size_t length)
    {
        m_used += length;
        m_ends[m_next++] = static_cast<std::uint32_t>(m_used);
    }

    char* m_room;
    std::uint32_t* m_ends;
    std::size_t m_used = 0;
    std::size_t m_next = 0;
};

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
            if (m_block) {
                m_block->Shrink(m_used);
                m_records *= 2; // the file keeps growing
            }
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

std::size_t ProductFileRecord::PackTexts(const char* bytes, char* room, CProduct::TextEnds& ends)
{
    // The texts in the product's order, which is the record's: the numbers
    // trimmed as their setters trim them, the others as they stand.
    static_assert(CProduct::kName == 0 && CProduct::kPrice == 1 && CProduct::kTax == 2 && CProduct::kCategory == 3 &&
                  CProduct::kRate == 4 && CProduct::kExpoint == 5 && CProduct::kStock == 6 &&
                  CProduct::kStockRepCount == 7 && CProduct::kStockRepComment == 8 && CProduct::kPopupUrl == 9 &&
                  CProduct::kPopupWidth == 10 && CProduct::kPopupHeight == 11 && CProduct::kMemo == 12 &&
                  CProduct::kImage == 13 && CProduct::kTextCount == 14);
    // Whole words of the narrow slots lie inside the record, and the room
    // behind the last number holds the rest of a word.
    static_assert(popupHeight.offset + popupHeight.width + 1 + 8 <= kSize && memo.width >= 8);
    CTextPacker packer(room, ends.data());
    packer.Put(SlotText(bytes, name));
    packer.PutNumber(sjis::TrimmedWhiteSpace(NarrowSlotText(bytes, price)));
    packer.PutNumber(sjis::TrimmedSpaces(NarrowSlotText(bytes, tax)));
    packer.Put(SlotText(bytes, category));
    packer.PutNumber(sjis::TrimmedWhiteSpace(NarrowSlotText(bytes, rate)));
    packer.PutNumber(sjis::TrimmedSpaces(NarrowSlotText(bytes, expoint)));
    packer.PutNumber(sjis::TrimmedSpaces(NarrowSlotText(bytes, stock)));
    packer.PutNumber(sjis::TrimmedSpaces(NarrowSlotText(bytes, stockRepCount)));
    packer.Put(SlotText(bytes, stockRepComment));
    packer.Put(SlotText(bytes, popupUrl));
    packer.PutNumber(sjis::TrimmedSpaces(NarrowSlotText(bytes, popupWidth)));
    packer.PutNumber(sjis::TrimmedSpaces(NarrowSlotText(bytes, popupHeight)));
    packer.Put(SlotText(bytes, memo));
    packer.Put(SlotText(bytes, image));
    return packer.Used();
}

void ProductFileRecord::FillProduct(CProduct& product, const char* bytes)
{
    product.id.assign(SlotText(bytes, Record::id));
    char room[kMostTextBytes];
    CProduct::TextEnds ends;
    const std::size_t used = PackTexts(bytes, room, ends);
    product.AssignTexts(std::string_view(room, used), ends);
    FillFlags(product, bytes);
}

std::size_t ProductFileRecord::FillProductSharing(CProduct& product, const char* bytes,
                                                  const std::shared_ptr<CLargeBlock>& block, char* room)
{
    product.id.assign(SlotText(bytes, Record::id));
    CProduct::TextEnds ends;
    const std::size_t used = PackTexts(bytes, room, ends);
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
    // Read ahead while the records read are turned into products. Every
    // piece holds whole records, but the last, whose partial record is
    // ignored.
    CReadAhead pieces(file, Record::kSize * kReadRecords);
    for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
        const std::size_t whole = piece.size() / Record::kSize;
        for (std::size_t i = 0; i < whole; ++i) {
            char* texts = room.Take();
            room.Used(Record::FillProductSharing(catalogue->AddNewTail(), piece.data() + i * Record::kSize,
                                                 room.Block(), texts));
        }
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
