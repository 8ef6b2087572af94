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

// The messages of a report one by one, as the log window shows them run
// together: each product's update, each failure text (they begin with two
// blanks and "商品番号："), each text ended by CR LF, in the report's order
// and with their own bytes.
std::vector<std::string> ReportMessages(const std::string& report);
