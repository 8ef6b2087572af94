#pragma once
// A shop's catalogue file for dialog tests, from a few readable lines.

#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <vector>

struct TestItem {
    const char* id;
    const char* name; // UTF-8
    const char* price;
    const char* category; // UTF-8
};

// Writes the products, in this order, as the program folder's product file.
inline void StoreTestCatalogue(const std::vector<TestItem>& items)
{
    CProductList catalogue;
    for (const TestItem& item : items) {
        CProduct p;
        p.SetId(item.id);
        p.SetName(Sjis(item.name));
        p.SetPrice(item.price);
        p.SetCategory(Sjis(item.category));
        catalogue.AddTail(p);
    }
    ASSERT_TRUE(WriteCatalogueFile(GetCatalogueFilePath(), catalogue));
}
