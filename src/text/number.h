#pragma once
// Reading numbers from text the way the C library's atol and atoi do it:
// leading white space, an optional sign, then decimal digits up to the first
// other byte; 0 when there are no digits. The result is a 32-bit signed
// integer; values beyond its range are held at its ends instead of wrapping.

#include <cstdint>
#include <string>
#include <string_view>

namespace sjis {

std::int32_t ToInt32(std::string_view text);

// "%d" of a 32-bit value.
std::string FormatInt(std::int32_t value);

} // namespace sjis
