#pragma once
// export-csv and import-csv: the program folder's catalogue as CSV.

#include "catalogue/catalogue_csv.h"

#include <string>

// Writes the catalogue to `file` ("-": standard output). The exit code.
int ExportCsv(const std::string& file, CsvEncoding encoding);

// Takes `file` ("-": standard input) into the catalogue, merging by product
// number or replacing it; every refused row is reported and nothing changes.
// The exit code.
int ImportCsv(const std::string& file, CsvEncoding encoding, bool replace);
