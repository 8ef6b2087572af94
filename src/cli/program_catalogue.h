#pragma once
// The catalogue of the program folder as the commands read it.

#include "catalogue/product_file.h"

#include <memory>

// An empty catalogue when there is no product file yet, as the windowed
// program starts. Throws CFileException when the file cannot be read.
inline std::unique_ptr<CProductList> LoadProgramCatalogue()
{
    std::unique_ptr<CProductList> catalogue = ReadCatalogueFile(GetCatalogueFilePath());
    return catalogue ? std::move(catalogue) : std::make_unique<CProductList>();
}
