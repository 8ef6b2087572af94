#pragma once
// export-csv and import-csv: the program folder's catalogue as CSV.

#include "catalogue/catalogue_csv.h"

#include <optional>
#include <string>

// Writes the catalogue to `file` ("-": standard output). The exit code.
int ExportCsv(const std::string& file, CsvEncoding encoding);

// Takes `file` ("-": standard input) into the catalogue, merging by product
// number or replacing it; every refused row is reported and nothing changes.
// Without an encoding the file's bytes choose one, and standard error says
// when that is UTF-8 without a byte order mark. The exit code.
int ImportCsv(const std::string& file, std::optional<CsvEncoding> encoding, bool replace);
