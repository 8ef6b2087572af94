#include "catalogue/catalogue_csv.h"

#include "catalogue/csv_records.h"
#include "catalogue/product_entry_check.h"
#include "catalogue/product_file.h"
#include "catalogue/product_number_index.h"
#include "text/encoding.h"
#include "text/page_encoding.h"
#include "text/sjis.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One column: its header name, the label the owner knows it by (the entry
// dialog's), how it is read and written, and where the input checks see it.
struct Column {
    const char* name;
    const char* label; // UTF-8
    std::size_t width; // the most bytes the product file keeps; 0 for a flag
    std::string (*get)(CProduct&);
    void (*set)(CProduct&, const std::string&);
    std::string ProductEntry::*entryText;
    bool ProductEntry::*entryFlag;
};

std::string FlagText(bool on)
{
    return on ? "Y" : "N";
}

// "Y" or "N" in either case, or empty for "N".
std::optional<bool> ReadFlag(const std::string& text)
{
    if (text == "Y" || text == "y")
        return true;
    if (text == "N" || text == "n" || text.empty())
        return false;
    return std::nullopt;
}

using R = ProductFileRecord;
using E = ProductEntry;

const Column kColumns[] = {
    {"id", "商品番号", R::id.width, [](CProduct& p) { return p.GetId(); },
     [](CProduct& p, const std::string& v) { p.SetId(v); }, &E::id, nullptr},
    {"name", "商品名", R::name.width, [](CProduct& p) { return p.GetName(); },
     [](CProduct& p, const std::string& v) { p.SetName(v); }, &E::name, nullptr},
    {"price", "税別価格", R::price.width, [](CProduct& p) { return p.GetPrice(); },
     [](CProduct& p, const std::string& v) { p.SetPrice(v); }, &E::price, nullptr},
    {"tax", "消費税", R::tax.width, [](CProduct& p) { return p.GetTax(); },
     [](CProduct& p, const std::string& v) { p.SetTax(v); }, &E::tax, nullptr},
    {"rate", "ポイント還元率", R::rate.width, [](CProduct& p) { return p.GetRate(); },
     [](CProduct& p, const std::string& v) { p.SetRate(v); }, &E::rate, nullptr},
    {"expoint", "景品交換ポイント数", R::expoint.width, [](CProduct& p) { return p.GetExpoint(); },
     [](CProduct& p, const std::string& v) { p.SetExpoint(v); }, &E::expoint, nullptr},
    {"category", "カテゴリー", R::category.width, [](CProduct& p) { return p.GetCategory(); },
     [](CProduct& p, const std::string& v) { p.SetCategory(v); }, nullptr, nullptr},
    {"memo", "詳細", R::memo.width, [](CProduct& p) { return p.GetMemo(); },
     [](CProduct& p, const std::string& v) { p.SetMemo(v); }, nullptr, nullptr},
    {"image", "画像ファイル", R::image.width, [](CProduct& p) { return p.GetImage(); },
     [](CProduct& p, const std::string& v) { p.SetImage(v); }, nullptr, nullptr},
    {"stock-managed", "在庫管理を行う", 0, [](CProduct& p) { return FlagText(p.GetStockManaged() != 0); },
     [](CProduct& p, const std::string& v) { p.SetStockManaged(*ReadFlag(v) ? 1 : 0); }, nullptr, &E::stockManaged},
    {"stock", "在庫数", R::stock.width, [](CProduct& p) { return p.CProduct::GetStock(); },
     [](CProduct& p, const std::string& v) { p.CProduct::SetStock(v); }, &E::stock, nullptr},
    {"stock-rep", "在庫お知らせ通知", 0, [](CProduct& p) { return std::string(1, p.GetStockRepChar()); },
     [](CProduct& p, const std::string& v) { p.SetStockRep(*ReadFlag(v) ? 1 : 0); }, nullptr, &E::stockRep},
    {"stock-rep-count", "在庫お知らせ通知設定数", R::stockRepCount.width,
     [](CProduct& p) { return p.GetStockRepCount(); }, [](CProduct& p, const std::string& v) { p.SetStockRepCount(v); },
     &E::stockRepCount, nullptr},
    {"stock-rep-comment", "コメント(連絡内容)", R::stockRepComment.width,
     [](CProduct& p) { return p.GetStockRepComment(); },
     [](CProduct& p, const std::string& v) { p.SetStockRepComment(v); }, nullptr, nullptr},
    {"popup", "在庫切れのときのポップアップ", 0, [](CProduct& p) { return std::string(1, p.GetPopupChar()); },
     [](CProduct& p, const std::string& v) { p.SetPopup(*ReadFlag(v) ? 1 : 0); }, nullptr, &E::popup},
    {"popup-url", "表示URL", R::popupUrl.width, [](CProduct& p) { return p.GetPopupUrl(); },
     [](CProduct& p, const std::string& v) { p.SetPopupUrl(v); }, &E::popupUrl, nullptr},
    {"popup-width", "ポップアップ幅", R::popupWidth.width, [](CProduct& p) { return p.GetPopupWidth(); },
     [](CProduct& p, const std::string& v) { p.SetPopupWidth(v); }, &E::popupWidth, nullptr},
    {"popup-height", "ポップアップ高さ", R::popupHeight.width, [](CProduct& p) { return p.GetPopupHeight(); },
     [](CProduct& p, const std::string& v) { p.SetPopupHeight(v); }, &E::popupHeight, nullptr},
};
constexpr std::size_t kIdColumn = 0;

std::string ToFileEncoding(const std::string& sjisText, CsvEncoding encoding)
{
    return encoding == CsvEncoding::utf8 ? sjis::ToUtf8(sjisText) : sjisText;
}

// The catalogue entry a product's present values make, to check.
ProductEntry EntryOf(CProduct product)
{
    ProductEntry entry;
    for (const Column& column : kColumns) {
        const std::string value = column.get(product);
        if (column.entryText)
            entry.*column.entryText = value;
        if (column.entryFlag)
            entry.*column.entryFlag = value == "Y";
    }
    return entry;
}

// The column a header field names: its name in any case, or the entry
// dialog's label, blanks around either.
const Column* ColumnNamed(std::string_view sjisName)
{
    const std::string name = sjis::TrimWhiteSpace(sjisName);
    for (const Column& column : kColumns)
        if (sjis::EqualIgnoringCase(name, column.name) || name == Sjis(column.label))
            return &column;
    return nullptr;
}

// Reads the header row into the column each field of a row belongs to.
std::optional<std::string> ReadHeader(const CsvRecord& header, CsvEncoding encoding,
                                      std::vector<const Column*>& columns)
{
    std::set<std::string_view> named;
    for (const std::string& field : header.fields) {
        // The name as the file's text, so that a message shows it as written.
        const std::string name = encoding == CsvEncoding::utf8 ? sjis::FromUtf8(field).value_or("?") : field;
        const Column* found = ColumnNamed(name);
        if (!found)
            return Sjis("見出しの行に知らない列名があります: ") + name;
        if (!named.insert(found->name).second)
            return Sjis("見出しの行に同じ列名が二つあります: ") + name;
        columns.push_back(found);
    }
    if (!named.count(kColumns[kIdColumn].name))
        return Sjis("見出しの行に商品番号の列(id)がありません。");
    return std::nullopt;
}

class RowImport {
public:
    // `allShiftJis`: the whole file is known to be valid Shift-JIS, and so
    // is every field of it (no field boundary falls inside a character).
    RowImport(const std::vector<const Column*>& columns, CsvEncoding encoding, bool allShiftJis, bool replace,
              CProductList& work)
        : m_columns(columns), m_encoding(encoding), m_bAllShiftJis(allShiftJis), m_bReplace(replace), m_work(work),
          m_index(work)
    {
    }

    // Takes one row into the working catalogue; the refusal's message when
    // it cannot be taken.
    std::optional<std::string> Take(const CsvRecord& row, CsvImportResult& counts)
    {
        if (row.fields.size() != m_columns.size())
            return Sjis("欄の数が見出しの行と違います(") + std::to_string(row.fields.size()) + Sjis("欄、見出しは") +
                   std::to_string(m_columns.size()) + Sjis("欄)。");

        std::vector<std::string> values;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            std::optional<std::string> value = ProgramText(row.fields[i]);
            if (!value)
                return Sjis(m_columns[i]->label) +
                       (m_encoding == CsvEncoding::utf8
                            ? Sjis("にShift_JISで書けない文字があります。")
                            : Sjis("の文字がShift_JISとして読めません(UTF-8のファイルではありませんか)。"));
            values.push_back(*std::move(value));
        }

        const std::string& id = values[IdField()];
        const int at = m_bReplace ? -1 : m_index.First(id);
        CProduct product = at >= 0 ? m_work.GetAt(at) : CProduct();

        // The checks see the file's text as written, and the product's own
        // values where the file has no column.
        ProductEntry entry = EntryOf(product);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Column& column = *m_columns[i];
            if (column.entryText)
                entry.*column.entryText = values[i];
            if (column.entryFlag)
                entry.*column.entryFlag = ReadFlag(values[i]).value_or(false);
        }
        if (const auto fault = CheckProductEntry(entry, [this](const std::string& n) { return m_seen.count(n) > 0; }))
            return fault->message;
        m_seen.insert(id);

        for (std::size_t i = 0; i < values.size(); ++i) {
            const Column& column = *m_columns[i];
            if (column.width == 0 && !ReadFlag(values[i]))
                return Sjis(column.label) + Sjis("にはYかNを入力してください");
            // The product file would cut a longer text.
            if (column.width != 0 && values[i].size() > column.width)
                return Sjis(column.label) + Sjis("が長すぎます(半角") + std::to_string(column.width) +
                       Sjis("文字、全角") + std::to_string(column.width / 2) + Sjis("文字まで)");
        }

        for (std::size_t i = 0; i < values.size(); ++i)
            m_columns[i]->set(product, values[i]);
        // As after the entry dialog: the server and the pages wait for it.
        product.SetServerUpToDate(0);
        if (at >= 0) {
            product.SetPageUpdatePending(1);
            product.SetAddedThisRun(0);
            m_work.SetAt(at, product);
            ++counts.changed;
        } else {
            product.SetPageUpdatePending(0);
            product.SetAddedThisRun(1);
            m_index.Add(m_work.GetCount(), id);
            m_work.AddTail(std::move(product));
            ++counts.added;
        }
        return std::nullopt;
    }

private:
    std::size_t IdField() const
    {
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i] == &kColumns[kIdColumn])
                return i;
        return 0; // the header check makes sure there is one
    }

    std::optional<std::string> ProgramText(const std::string& field) const
    {
        if (m_encoding == CsvEncoding::utf8)
            return sjis::FromUtf8(field);
        if (!m_bAllShiftJis && !sjis::IsValid(field))
            return std::nullopt;
        return field;
    }

    const std::vector<const Column*>& m_columns;
    CsvEncoding m_encoding;
    bool m_bAllShiftJis;
    bool m_bReplace;
    CProductList& m_work;
    // Built once for the whole file, and kept up to date as rows are added.
    CProductNumberIndex m_index;
    std::set<std::string> m_seen;
};

// The first line of `text` (from 1) that is not in `encoding`; nothing when
// every line is. No character of either encoding holds a line feed byte.
std::optional<int> FirstLineNotIn(std::string_view text, CsvEncoding encoding)
{
    int line = 1;
    for (std::size_t at = 0; at <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view bytes = text.substr(at, end - at);
        if (!(encoding == CsvEncoding::utf8 ? IsValidUtf8(bytes) : sjis::IsValid(bytes)))
            return line;
        at = end + 1;
    }
    return std::nullopt;
}

// Why a file's bytes do not fit the encoding it is read in, or nothing.
std::optional<CsvRefusal> EncodingMismatch(std::string_view text, CsvEncoding encoding)
{
    if (encoding == CsvEncoding::shiftJis) {
        if (text.starts_with(kByteOrderMark))
            return CsvRefusal{1,
                              Sjis("このファイルはShift_JISではありません(先頭にUTF-8のバイト順マークがあります)。")};
        // UTF-8 Japanese often passes for Shift_JIS byte by byte, as other
        // characters: "煎茶" reads as "辣手幻".
        if (!IsAscii(text) && IsValidUtf8(text))
            return CsvRefusal{1, Sjis("このファイルはShift_JISではありません(UTF-8で書かれています)。")};
    }
    if (const std::optional<int> line = FirstLineNotIn(text, encoding))
        return CsvRefusal{
            *line, encoding == CsvEncoding::utf8
                       ? Sjis("このファイルはUTF-8ではありません(UTF-8として読めないバイトがあります)。")
                       : Sjis("このファイルはShift_JISではありません(Shift_JISとして読めないバイトがあります)。")};
    return std::nullopt;
}

} // namespace

bool StartsWithByteOrderMark(const std::string& bytes)
{
    return std::string_view(bytes).starts_with(kByteOrderMark);
}

CsvEncoding CsvEncodingOfBytes(const std::string& bytes)
{
    if (StartsWithByteOrderMark(bytes) || (!IsAscii(bytes) && IsValidUtf8(bytes)))
        return CsvEncoding::utf8;
    return CsvEncoding::shiftJis;
}

const std::vector<std::string>& CatalogueCsvColumns()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Column& column : kColumns)
            list.push_back(column.name);
        return list;
    }();
    return names;
}

std::string WriteCatalogueCsv(const CProductList& catalogue, CsvEncoding encoding)
{
    std::string out;
    if (encoding == CsvEncoding::utf8)
        out += kByteOrderMark;
    AppendCsvRecord(out, CatalogueCsvColumns());
    std::vector<std::string> fields;
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        CProduct product = catalogue.GetAt(i);
        fields.clear();
        for (const Column& column : kColumns)
            fields.push_back(ToFileEncoding(column.get(product), encoding));
        AppendCsvRecord(out, fields);
    }
    return out;
}

CsvImportResult ImportCatalogueCsv(const std::string& bytes, CsvEncoding encoding, bool replace,
                                   CProductList& catalogue)
{
    std::string_view text = bytes;
    if (encoding == CsvEncoding::utf8 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    CsvImportResult result;
    if (std::optional<CsvRefusal> mismatch = EncodingMismatch(text, encoding)) {
        result.refusals.push_back(*std::move(mismatch));
        return result;
    }
    const CsvReadResult read = ReadCsvRecords(text);
    if (read.records.empty()) {
        result.refusals.push_back({read.error.empty() ? 1 : read.errorLine,
                                   read.error.empty() ? Sjis("見出しの行がありません。") : read.error});
        return result;
    }

    std::vector<const Column*> columns;
    if (const auto fault = ReadHeader(read.records.front(), encoding, columns)) {
        result.refusals.push_back({read.records.front().line, *fault});
        return result;
    }

    CProductList work = replace ? CProductList() : catalogue;
    // One check of the whole file instead of one per field; a file that
    // fails it is checked field by field, to tell where.
    const bool allShiftJis = encoding == CsvEncoding::shiftJis && sjis::IsValid(text);
    RowImport rows(columns, encoding, allShiftJis, replace, work);
    for (std::size_t i = 1; i < read.records.size(); ++i) {
        if (auto refusal = rows.Take(read.records[i], result))
            result.refusals.push_back({read.records[i].line, *std::move(refusal)});
    }
    if (!read.error.empty())
        result.refusals.push_back({read.errorLine, read.error});

    if (!result.refusals.empty()) {
        result.added = result.changed = 0;
        return result;
    }
    catalogue = std::move(work);
    return result;
}
