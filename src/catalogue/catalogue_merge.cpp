#include "catalogue/catalogue_merge.h"

#include "catalogue/product_number_index.h"

void MergeServerProducts(CProductList& catalogue, const CProductList& fromServer)
{
    // Built once: a reply of the whole shop would otherwise walk the whole
    // catalogue for every product.
    CProductNumberIndex index(catalogue);
    catalogue.Reserve(catalogue.GetCount() + fromServer.GetCount());
    for (int i = 0; i < fromServer.GetCount(); ++i) {
        CProduct product = fromServer.GetAt(i);
        const int at = index.First(product.GetIdRef());
        if (at < 0) {
            index.Add(catalogue.GetCount(), product.GetIdRef());
            catalogue.AddTail(std::move(product));
            continue;
        }
        const CProduct& local = catalogue.Peek(at);
        product.SetMemo(local.GetMemo());
        product.SetImage(local.GetImage());
        catalogue.SetAt(at, product);
    }
}
