#pragma once
// Consumption tax (5 %), and the character classes of the input checks
// (text/char_class.h), which the dialogs reach from here too.
// Free functions without state.

#include "settings/setting_values.h"
#include "text/char_class.h"

#include <string>

// The tax of `price` (read like atol), rounded down, half up or up; 0 for
// TaxRounding::none and any number outside the four.
int CalcTax(const std::string& price, TaxRounding mode);

// The price plus its tax; a non-empty `tax` text wins over the calculation.
int CalcTaxIncludedPrice(const std::string& price, const std::string& tax, TaxRounding mode);
