#pragma once
// Pictures for tests.

#include <cstdint>
#include <string>

// An uncompressed 24-bit BMP file of one colour; a negative height stores
// the rows top-down.
std::string OneColourBmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
