#include "job_common.h"

#include "catalogue/product_file.h"
#include "platform/file.h"
#include "platform/program_folder.h"

#include <algorithm>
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

void WriteFileOrDie(const std::string& path, const std::string& bytes)
{
    CFile out;
    if (!out.Open(path, CFile::modeWrite | CFile::modeCreate))
        Fail("cannot create " + path);
    // One write of a large text makes the system prepare the file's pages in
    // large blocks, which costs more than cat's pieces.
    constexpr std::size_t kPiece = 128 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece)
        out.Write(bytes.data() + at, std::min(kPiece, bytes.size() - at));
    out.Close();
}

void Fail(const std::string& message)
{
    std::cerr << message << "\n";
    std::exit(2);
}

} // namespace bench
