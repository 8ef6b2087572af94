#pragma once
// Products made from readable texts, and the program folder's product file
// written from them, as an earlier run of a shop would have left it.

#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "text/encoding.h"
#include "support/product_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A product with its number, name, price and category; name and category in UTF-8.
inline CProduct MakeProduct(const std::string& id, const std::string& utf8Name, const std::string& price,
                            const std::string& utf8Category = "")
{
    return TestProduct(id).Name(Sjis(utf8Name)).Price(price).Category(Sjis(utf8Category));
}

// The product with its memo (UTF-8) and picture, the two fields the cart
// server never carries.
inline CProduct WithMemoAndImage(CProduct p, const std::string& utf8Memo, const std::string& image)
{
    p.SetMemo(Sjis(utf8Memo));
    p.SetImage(image);
    return p;
}

// Writes the catalogue as the program folder's product file.
inline void StoreCatalogueFile(const CProductList& catalogue)
{
    ASSERT_TRUE(WriteCatalogueFile(GetCatalogueFilePath(), catalogue));
}

// Writes the products, in this order, as the program folder's product file.
inline void StoreCatalogueFile(const std::vector<CProduct>& products)
{
    CProductList catalogue;
    for (const CProduct& p : products)
        catalogue.AddTail(p);
    StoreCatalogueFile(catalogue);
}
