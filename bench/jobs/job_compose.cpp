// Composes one page of every product of a catalogue from a page layout and a
// product layout, as the page insertion does, and writes it to a file.
//
//     job_compose PROGRAM_FOLDER PAGE_LAYOUT PRODUCT_LAYOUT CATALOGUE OUTPUT

#include "job_common.h"

#include "catalogue/product_list.h"
#include "pagegen/product_html.h"
#include "platform/file.h"
#include "settings/standalone_context.h"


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
    bench::WriteFileOrDie(argv[5], page);
    return 0;
}
