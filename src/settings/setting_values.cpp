/*
 * Converts between selector texts and CartService, with one lenient and one strict reading: "2" is
 * Pallas to CartServiceOfSelector but nothing to CartServiceWrittenAs.
 */
#include "settings/setting_values.h"

namespace {
const char* const kTesseraSelector = "0";
const char* const kPallasSelector = "1";
} // namespace

CartService CartServiceOfSelector(const std::string& selector)
{
    // Tested first, because the comparison below would turn an empty selector into Pallas.
    if (selector.empty())
        return CartService::none;
    return selector == kTesseraSelector ? CartService::tessera : CartService::pallas;
}

std::string SelectorOfCartService(CartService service)
{
    switch (service) {
    case CartService::tessera:
        return kTesseraSelector;
    case CartService::pallas:
        return kPallasSelector;
    case CartService::none:
        break;
    }
    // Reads back as CartService::none.
    return {};
}

std::optional<CartService> CartServiceWrittenAs(const std::string& selector)
{
    if (selector == kTesseraSelector)
        return CartService::tessera;
    if (selector == kPallasSelector)
        return CartService::pallas;
    return std::nullopt;
}
