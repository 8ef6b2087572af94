#include "pagegen/tax.h"

#include "text/number.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr double kTaxRate = 0.05;

// Whole yen are 32-bit throughout; a sum beyond that range is held at its end
// rather than wrapping round to a price of the other sign.
int ClampToInt32(std::int64_t value)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

} // namespace

int CalcTax(const std::string& price, TaxRounding mode)
{
    if (mode == TaxRounding::none)
        return 0;
    const double x = static_cast<double>(sjis::ToInt32(price)) * kTaxRate;
    double r;
    switch (mode) {
    case TaxRounding::down:
        r = std::floor(x);
        break;
    case TaxRounding::halfUp:
        r = std::trunc(x + 0.5);
        break;
    case TaxRounding::up:
        r = std::ceil(x);
        break;
    default:
        return 0;
    }
    // |x| stays below 2^31 * 0.05, so the cut toward zero is always in range.
    return static_cast<int>(r);
}

int CalcTaxIncludedPrice(const std::string& price, const std::string& tax, TaxRounding mode)
{
    const std::int64_t p = sjis::ToInt32(price);
    if (!tax.empty())
        return ClampToInt32(p + sjis::ToInt32(tax));
    return ClampToInt32(p + CalcTax(price, mode));
}
