#pragma once
// Bringing the products that the cart server holds into the local catalogue.

#include "catalogue/product_list.h"

// Merges the server's products into `catalogue`, in the server's order. A
// product whose number is already in the catalogue (the first one with that
// number, compared byte for byte) replaces it in place, keeping the local
// detail text and picture, which the server does not carry; any other is
// appended. Every other field, the per-run flags included, comes from the
// server's product. Nothing is removed.
void MergeServerProducts(CProductList& catalogue, const CProductList& fromServer);
