#include "catalogue/catalogue_merge.h"

namespace {

int FindById(const CProductList& catalogue, const std::string& id)
{
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (catalogue.Peek(i).GetId() == id)
            return i;
    return -1;
}

} // namespace

void MergeServerProducts(CProductList& catalogue, const CProductList& fromServer)
{
    for (int i = 0; i < fromServer.GetCount(); ++i) {
        CProduct product = fromServer.GetAt(i);
        const int at = FindById(catalogue, product.GetId());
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
