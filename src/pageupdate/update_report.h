#pragma once
// The page update's report text of one page: what it says of a product whose
// blocks changed, and reading that back.

#include <string>
#include <vector>

// "商品番号:" N "を更新しました。", appended once per page for every product
// whose blocks changed.
std::string UpdatedProductMessage(const std::string& id);

// The products a report names as updated, in its order.
std::vector<std::string> ProductsNamedUpdated(const std::string& report);
