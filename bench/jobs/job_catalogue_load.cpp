// Loads a product file whole, as opening the product list does, and prints
// the number of products.
//
//     job_catalogue_load CATALOGUE

#include "job_common.h"

#include "catalogue/product_list.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        bench::Fail("usage: job_catalogue_load CATALOGUE");
    const CProductList catalogue = bench::LoadCatalogueOrDie(argv[1]);
    std::printf("%d\n", catalogue.GetCount());
    return 0;
}
