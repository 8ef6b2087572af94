#include "job_common.h"

#include "catalogue/product_file.h"
#include "platform/program_folder.h"

#include <cstdlib>
#include <iostream>

namespace bench {

void UseProgramFolder(const std::string& folder)
{
    SetProgramFolderForTesting(folder);
}

CProductList LoadCatalogueOrDie(const std::string& path)
{
    std::unique_ptr<CProductList> catalogue = ReadCatalogueFile(path);
    if (!catalogue)
        Fail("cannot open the catalogue " + path);
    return std::move(*catalogue);
}

void Fail(const std::string& message)
{
    std::cerr << message << "\n";
    std::exit(2);
}

} // namespace bench
