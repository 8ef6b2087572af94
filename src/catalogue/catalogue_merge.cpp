#include "catalogue/catalogue_merge.h"

#include "catalogue/catalogue_queries.h"

void MergeServerProducts(CProductList& catalogue, const CProductList& fromServer)
{
    for (int i = 0; i < fromServer.GetCount(); ++i) {
        CProduct product = fromServer.GetAt(i);
        const int at = FindProductById(catalogue, product.GetId());
        if (at < 0) {
            catalogue.AddTail(product);
            continue;
        }
        const CProduct& local = catalogue.Peek(at);
        product.SetMemo(local.GetMemo());
        product.SetImage(local.GetImage());
        catalogue.SetAt(at, product);
    }
}
