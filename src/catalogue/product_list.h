#pragma once
// The catalogue: products by value, in the order they were added, addressed
// by position from 0. Product numbers are not kept unique here; the entry
// dialog refuses duplicates.

#include "catalogue/product.h"

#include <utility>
#include <vector>

class CProductList {
public:
    int GetCount() const { return static_cast<int>(m_products.size()); }
    CProduct GetAt(int position) const { return m_products.at(static_cast<std::size_t>(position)); }
    // Appends the product; pass a product that is no longer needed with
    // std::move to hand it over without a copy.
    void AddTail(CProduct product) { m_products.push_back(std::move(product)); }
    // Appends a product at its construction values, to be filled in place.
    CProduct& AddNewTail() { return m_products.emplace_back(); }
    void SetAt(int position, const CProduct& product) { m_products.at(static_cast<std::size_t>(position)) = product; }
    void RemoveAt(int position);
    void RemoveAll() { m_products.clear(); }
    // Makes room for `count` products in all, so that appending up to that
    // many moves none of those already held.
    void Reserve(int count);

    // Read-only access without a copy, for walks over large catalogues.
    const CProduct& Peek(int position) const { return m_products.at(static_cast<std::size_t>(position)); }

private:
    std::vector<CProduct> m_products;
};
