#pragma once
// The placeholders of a page layout.

#include <cstddef>
#include <string_view>

inline constexpr std::string_view kItemStart = "%ITEMST%";   // opens an item section
inline constexpr std::string_view kItemEnd = "%ITEMED%";     // closes it
inline constexpr std::string_view kProductSlot = "%SHOHIN%"; // where the product block goes
inline constexpr std::size_t kMarkerLength = 8;              // all three are this long

static_assert(kItemStart.size() == kMarkerLength && kItemEnd.size() == kMarkerLength &&
              kProductSlot.size() == kMarkerLength);
