#pragma once
// The catalogue as comma-separated values, for keeping it in a spreadsheet:
// a header row naming the fields (after the cart server's element names),
// then one row per product in catalogue order. Every value is text, so
// product numbers keep their leading zeros, and a detail text keeps its line
// breaks inside its quotes. Flags are "Y" or "N".

#include "catalogue/product_list.h"

#include <string>
#include <vector>

enum class CsvEncoding { shiftJis, utf8 };

// The whole file. UTF-8 begins with a byte order mark, by which spreadsheet
// programs tell it from Shift_JIS.
std::string WriteCatalogueCsv(const CProductList& catalogue, CsvEncoding encoding);

// The header row's names, in the order the export writes them.
const std::vector<std::string>& CatalogueCsvColumns();

// The encoding of a CSV file that names none, as spreadsheets save them:
// UTF-8 when it begins with a byte order mark, or when its bytes are valid
// UTF-8 and not all ASCII (Shift_JIS text is practically never both);
// otherwise Shift_JIS.
CsvEncoding CsvEncodingOfBytes(const std::string& bytes);

// True when the file begins with the UTF-8 byte order mark.
bool StartsWithByteOrderMark(const std::string& bytes);

struct CsvRefusal {
    int line;            // from 1
    std::string message; // Shift-JIS; "\n" breaks a line
};

struct CsvImportResult {
    // Empty when the file was taken; otherwise every refused row, and the
    // catalogue is as it was.
    std::vector<CsvRefusal> refusals;
    int added = 0;
    int changed = 0;
};

// Takes the rows of a CSV file into `catalogue`, or nothing when any row is
// refused; a file whose bytes are not in `encoding` is refused whole. The
// header row may name any of the columns, in any order, but must name "id";
// a name matches ignoring ASCII case and surrounding blanks, and the entry
// dialog's label of a field ("商品番号") names it too. Each row is checked as the product entry dialog checks what
// is typed, with its messages, and no product number may stand on two rows.
//
// Merging (replace false), a row whose number is in the catalogue changes that
// product in place (the columns the file lacks keep their values) and any other
// is added at the end; products the file does not mention stay. Replacing, the
// catalogue becomes the file's products in the file's order.
CsvImportResult ImportCatalogueCsv(const std::string& bytes, CsvEncoding encoding, bool replace,
                                   CProductList& catalogue);
