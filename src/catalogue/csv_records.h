#pragma once
// Comma-separated values as RFC 4180 writes them: fields separated by commas,
// records ended by CR LF, a field in double quotes when it must hold a
// comma, a quote (written twice) or a line break. Bytes are not converted:
// Shift-JIS passes through, since none of its second bytes is a comma, a
// quote, CR or LF.

#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    int line = 0; // the line the record starts on, from 1
    std::vector<std::string> fields;
};

struct CsvReadResult {
    std::vector<CsvRecord> records;
    // Empty when the whole text was read; otherwise what is wrong at
    // `errorLine`, and `records` holds those before it.
    std::string error; // Shift-JIS
    int errorLine = 0;
};

//
// A spreadsheet runs a cell that starts with "=", "+", "-", "@", TAB or CR
// as a formula, so such a field is written with a "'" in front (as is one
// that starts with "'", so that the mark can be told from the text), and
// reading removes exactly that mark: a field comes back as it was written.

// Every record of `text`. Lines that hold nothing are skipped, blanks around
// unquoted fields are kept, and a field stays text exactly as written but for
// the formula guard.
CsvReadResult ReadCsvRecords(std::string_view text);

// Appends one record, every field quoted and guarded, ended by CR LF.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);
