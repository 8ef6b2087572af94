#include "catalogue/catalogue_queries.h"

int FindProductById(const CProductList& catalogue, const std::string& id)
{
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (catalogue.Peek(i).GetId() == id)
            return i;
    return -1;
}

int FindListedProduct(const CProductList& catalogue, const std::string& id, const std::string& name,
                      const std::string& category)
{
    return FindListedProduct(catalogue, CProductNumberIndex(catalogue), id, name, category);
}

int FindListedProduct(const CProductList& catalogue, const CProductNumberIndex& index, const std::string& id,
                      const std::string& name, const std::string& category)
{
    for (int at = index.First(id); at >= 0; at = index.Next(at)) {
        const CProduct& p = catalogue.Peek(at);
        if (p.GetName() == name && p.GetCategory() == category)
            return at;
    }
    return -1;
}

PendingWork FindPendingWork(const CProductList& catalogue)
{
    PendingWork work;
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        const CProduct& p = catalogue.Peek(i);
        work.pageUpdate = work.pageUpdate || p.GetPageUpdatePending() == 1;
        work.serverUpdate = work.serverUpdate || p.GetServerUpToDate() == 0;
    }
    return work;
}
