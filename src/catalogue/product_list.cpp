#include "catalogue/product_list.h"

#include <stdexcept>

void CProductList::RemoveAt(int position)
{
    if (position < 0 || position >= GetCount())
        throw std::out_of_range("CProductList::RemoveAt");
    m_products.erase(m_products.begin() + position);
}
