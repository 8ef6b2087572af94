/*
 * Removal with a range check, and growth ahead of appending, for the vector that holds the
 * products.
 */
#include "catalogue/product_list.h"

#include "platform/memory.h"

#include <stdexcept>

void CProductList::RemoveAt(int position)
{
    if (position < 0 || position >= GetCount())
        throw std::out_of_range("CProductList::RemoveAt");
    // Later products each move down one position, so a CProductNumberIndex built earlier no longer
    // matches.
    m_products.erase(m_products.begin() + position);
}

void CProductList::Reserve(int count)
{
    if (count <= 0 || static_cast<std::size_t>(count) <= m_products.capacity())
        return;
    const std::size_t held = m_products.size();
    m_products.reserve(static_cast<std::size_t>(count));
    // The room behind the products held is about to be filled.
    PrepareForFilling(m_products.data() + held, (m_products.capacity() - held) * sizeof(CProduct));
}
