/*
 * Counts how often each colour occurs and calls the picture blank when the most common one covers
 * nearly all of it.
 */
#include "ui/wx/screenshot_check.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

bool LooksBlank(std::span<const unsigned char> rgb)
{
    const std::size_t pixels = rgb.size() / 3;
    if (pixels == 0)
        return true;
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = &rgb[3 * i];
        ++counts[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
    }
    const std::size_t mostCommon = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                       return a.second < b.second;
                                   })->second;
    // The bound is strict: of 1000 pixels, 9 differing give 900 < 1000, blank; 10 give 1000, not
    // blank.
    return (pixels - mostCommon) * 100 < pixels;
}
