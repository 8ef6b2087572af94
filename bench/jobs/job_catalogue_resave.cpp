// Loads a product file and saves it back in place, atomically and flushed to
// the disk, as every confirmed change of the catalogue does.
//
//     job_catalogue_resave CATALOGUE

#include "job_common.h"

#include "catalogue/product_file.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        bench::Fail("usage: job_catalogue_resave CATALOGUE");
    const CProductList catalogue = bench::LoadCatalogueOrDie(argv[1]);
    return WriteCatalogueFile(argv[1], catalogue) ? 0 : 1;
}
