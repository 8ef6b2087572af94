#include "catalogue/csv_records.h"

#include "text/encoding.h"

#include <csv.h>

namespace {

struct Reader {
    CsvReadResult result;
    CsvRecord current;
    int line = 1;
    // After a record has ended the next one begins at the first line that
    // holds more than a line break.
    bool awaitingRecord = true;
};

constexpr char kGuard = '\'';

// True when a field starting with `c` needs the guard.
bool NeedsGuard(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == kGuard;
}

void OnField(void* field, std::size_t size, void* data)
{
    auto* reader = static_cast<Reader*>(data);
    std::string_view text(static_cast<const char*>(field), size);
    if (text.size() >= 2 && text[0] == kGuard && NeedsGuard(text[1]))
        text.remove_prefix(1);
    reader->current.fields.emplace_back(text);
}

void OnRecordEnd(int /*terminator*/, void* data)
{
    auto* reader = static_cast<Reader*>(data);
    reader->result.records.push_back(std::move(reader->current));
    reader->current = CsvRecord{};
    reader->awaitingRecord = true;
}

// Blanks are data: a product name may begin with one, and the input checks
// must see what was written.
int NoBlanks(unsigned char)
{
    return 0;
}

bool OnlyLineBreaks(std::string_view piece)
{
    return piece.find_first_not_of("\r\n") == std::string_view::npos;
}

// The end of the line that starts at `from`: after LF, or after a CR that no
// LF follows.
std::size_t LineEnd(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\n')
            return i + 1;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return i + 1;
    }
    return text.size();
}

void AppendQuoted(std::string& out, std::string_view field)
{
    const std::size_t at = out.size();
    const std::size_t size = csv_write(nullptr, 0, field.data(), field.size());
    out.resize(at + size);
    csv_write(out.data() + at, size, field.data(), field.size());
}

} // namespace

CsvReadResult ReadCsvRecords(std::string_view text)
{
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser, NoBlanks);

    // Fed a line at a time, so that every record knows the line it starts on
    // although its quoted fields may hold line breaks.
    Reader reader;
    bool failed = false;
    for (std::size_t at = 0; at < text.size() && !failed; ++reader.line) {
        const std::size_t end = LineEnd(text, at);
        const std::string_view piece = text.substr(at, end - at);
        if (reader.awaitingRecord && !OnlyLineBreaks(piece)) {
            reader.current.line = reader.line;
            reader.awaitingRecord = false;
        }
        if (csv_parse(&parser, piece.data(), piece.size(), OnField, OnRecordEnd, &reader) != piece.size()) {
            reader.result.errorLine = reader.line;
            reader.result.error =
                Sjis("引用符で囲まれていない欄に引用符があるか、閉じる引用符の後に文字が続いています。");
            failed = true;
        }
        at = end;
    }
    if (!failed && csv_fini(&parser, OnField, OnRecordEnd, &reader) != 0) {
        reader.result.errorLine = reader.current.line;
        reader.result.error = Sjis("引用符で始まる欄が閉じられていません。");
    }
    csv_free(&parser);
    return std::move(reader.result);
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string& field = fields[i];
        if (!field.empty() && NeedsGuard(field[0]))
            AppendQuoted(out, kGuard + field);
        else
            AppendQuoted(out, field);
    }
    out += "\r\n";
}
