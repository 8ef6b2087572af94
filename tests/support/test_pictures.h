#pragma once
// Picture files for tests, made in memory.

#include <cstdint>
#include <string>

// An uncompressed 24-bit BMP file of one colour.
std::string OneColourBmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
