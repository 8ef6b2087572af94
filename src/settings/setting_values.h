#pragma once
// The typed values of the settings, and the texts and numbers that stand for
// them in the profile. The profile keeps exactly what earlier versions wrote;
// only this file and plugin_settings.cpp know those texts and numbers.

#include <optional>
#include <string>

// The cart service an account is with. In the profile, "Account" of section
// "Tessera" (the service selector): "0" Tessera, "1" Pallas, empty none.
enum class CartService { none, tessera, pallas };

// The service a selector stands for: exactly "0" is Tessera, any other
// non-empty text Pallas, an empty one no account.
CartService CartServiceOfSelector(const std::string& selector);

// The selector written for a service.
std::string SelectorOfCartService(CartService service);

// The service of one of the two selectors the settings dialog writes;
// nothing for any other text, which an upload does not go out with.
std::optional<CartService> CartServiceWrittenAs(const std::string& selector);

// How the consumption tax is rounded, and whether it is added at all:
// "TAXCALC" of section "Tessera", the number itself. A number the profile
// holds outside these four is kept as it is: the tax is then on, but rounds
// to nothing.
enum class TaxRounding : int { none = 0, down = 1, halfUp = 2, up = 3 };

inline bool AddsTax(TaxRounding rounding)
{
    return rounding != TaxRounding::none;
}
