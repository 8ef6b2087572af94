// Composes one page of every product of a catalogue from a page layout and a
// product layout, as the page insertion does, and writes it to a file.
//
//     job_compose PROGRAM_FOLDER PAGE_LAYOUT PRODUCT_LAYOUT CATALOGUE OUTPUT

#include "job_common.h"

#include "settings/standalone_context.h"
#include "catalogue/product_list.h"
#include "platform/file.h"
#include "pagegen/product_html.h"

#include <algorithm>

int main(int argc, char** argv)
{
    if (argc != 6)
        bench::Fail("usage: job_compose PROGRAM_FOLDER PAGE_LAYOUT PRODUCT_LAYOUT CATALOGUE OUTPUT");
    bench::UseProgramFolder(argv[1]);
    CStandaloneRunContext context;
    const std::string pageLayout = ReadWholeFile(argv[2]);
    const std::string productLayout = ReadWholeFile(argv[3]);
    const CProductList products = bench::LoadCatalogueOrDie(argv[4]);
    const std::string page = CProductHtml().ComposePage(pageLayout, productLayout, products);
    CFile out;
    if (!out.Open(argv[5], CFile::modeWrite | CFile::modeCreate))
        bench::Fail(std::string("cannot create ") + argv[5]);
    // In pieces of the size cat writes: one write of the whole page makes the
    // system prepare the file's pages in large blocks, which costs more.
    constexpr std::size_t kPiece = 128 * 1024;
    for (std::size_t at = 0; at < page.size(); at += kPiece)
        out.Write(page.data() + at, std::min(kPiece, page.size() - at));
    out.Close();
    return 0;
}
