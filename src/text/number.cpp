/*
 * Converts between decimal text and 32-bit integers, clamping values that are out of range instead
 * of failing.
 */
#include "text/number.h"

#include <limits>

namespace sjis {

std::int32_t ToInt32(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Accumulate as a negative number so that INT32_MIN itself fits.
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 - (text[pos] - '0');
        // Clamping after each digit keeps the 64-bit product from overflowing on long input.
        if (value < kMin)
            value = kMin - 1; // saturated; stays below the range however many digits follow
    }
    if (negative)
        return value < kMin ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(value);
    // The positive range is one shorter: "2147483648" leaves value at -2147483648, whose negation
    // is too large and becomes 2147483647, while "-2147483648" is returned as it is.
    if (-value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(-value);
}

std::string FormatInt(std::int32_t value)
{
    return std::to_string(value);
}

} // namespace sjis
