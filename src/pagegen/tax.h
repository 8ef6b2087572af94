#pragma once
// Consumption tax (5 %), and the character classes of the input checks
// (text/char_class.h), which the dialogs reach from here too.
// Free functions without state.

#include "text/char_class.h"

#include <string>

// The tax of `price` (read like atol) under mode 1 (round down), 2 (round half
// up) or 3 (round up); 0 for any other mode.
int CalcTax(const std::string& price, int mode);

// The price plus its tax; a non-empty `tax` text wins over the calculation.
int CalcTaxIncludedPrice(const std::string& price, const std::string& tax, int mode);
