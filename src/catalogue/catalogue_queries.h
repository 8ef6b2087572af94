#pragma once
// Questions the dialogs ask of the catalogue.

#include "catalogue/product_list.h"
#include "catalogue/product_number_index.h"

#include <string>

// The position of the first product whose number equals `id` byte for byte
// (letter case counts); -1 when there is none.
int FindProductById(const CProductList& catalogue, const std::string& id);

// The position of the first product whose number, name and category equal
// the three texts byte for byte (the columns a list row shows of it); -1
// when there is none.
int FindListedProduct(const CProductList& catalogue, const std::string& id, const std::string& name,
                      const std::string& category);
// The same with an index of the catalogue, for many rows in a row.
int FindListedProduct(const CProductList& catalogue, const CProductNumberIndex& index, const std::string& id,
                      const std::string& name, const std::string& category);

// Work that the products changed in this run still wait for.
struct PendingWork {
    bool pageUpdate = false;   // a product changed since its blocks in pages were last rewritten
    bool serverUpdate = false; // a product added or changed since the server last received it
};

PendingWork FindPendingWork(const CProductList& catalogue);
