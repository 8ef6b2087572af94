// Composes one page of every product of a catalogue from a page layout and a
// product layout, as the page insertion does, and writes it to a file as it
// is composed.
//
//     job_compose PROGRAM_FOLDER PAGE_LAYOUT PRODUCT_LAYOUT CATALOGUE OUTPUT

#include "job_common.h"

#include "catalogue/product_list.h"
#include "pagegen/product_html.h"
#include "platform/file.h"
#include "settings/standalone_context.h"

#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 6)
        bench::Fail("usage: job_compose PROGRAM_FOLDER PAGE_LAYOUT PRODUCT_LAYOUT CATALOGUE OUTPUT");
    bench::UseProgramFolder(argv[1]);
    CStandaloneRunContext context;
    const std::string pageLayout = ReadWholeFile(argv[2]);
    const std::string productLayout = ReadWholeFile(argv[3]);
    const CProductList products = bench::LoadCatalogueOrDie(argv[4]);
    CFile out;
    if (!out.Open(argv[5], CFile::modeWrite | CFile::modeCreate))
        bench::Fail(std::string("cannot create ") + argv[5]);
    CProductHtml().ComposePageTo(pageLayout, productLayout, products, *context.GetSettings(),
                                 [&](std::string_view piece) { out.Write(piece.data(), piece.size()); });
    out.Close();
    return 0;
}
