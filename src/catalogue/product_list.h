#pragma once
// The catalogue: products by value, in the order they were added, addressed
// by position from 0. Product numbers are not kept unique here; the entry
// dialog refuses duplicates.

#include "catalogue/product.h"

#include <vector>

class CProductList {
public:
    int GetCount() const { return static_cast<int>(m_products.size()); }
    CProduct GetAt(int position) const { return m_products.at(static_cast<std::size_t>(position)); }
    void AddTail(const CProduct& product) { m_products.push_back(product); }
    void SetAt(int position, const CProduct& product) { m_products.at(static_cast<std::size_t>(position)) = product; }
    void RemoveAt(int position);
    void RemoveAll() { m_products.clear(); }

    // Read-only access without a copy, for walks over large catalogues.
    const CProduct& Peek(int position) const { return m_products.at(static_cast<std::size_t>(position)); }

private:
    std::vector<CProduct> m_products;
};
