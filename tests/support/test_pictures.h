#pragma once
// Picture files for tests, made in memory.

#include <cstdint>
#include <string>
#include <string_view>

// A file that begins as a JPEG picture does, followed by `rest`: enough for
// the checks that take only pictures.
inline std::string JpegFile(std::string_view rest)
{
    return std::string("\xFF\xD8\xFF\xE0") + std::string(rest);
}

// An uncompressed 24-bit BMP file of one colour.
std::string OneColourBmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// An uncompressed 24-bit BMP file whose left half is one colour and whose
// right half another (red, green, blue each).
std::string TwoColourBmp(int width, int height, const std::uint8_t left[3], const std::uint8_t right[3]);

// The one-colour picture, of any colour type with red, green and blue members.
template <class Colour>
std::string OneColourBmp(int width, int height, const Colour& c)
{
    return OneColourBmp(width, height, c.red, c.green, c.blue);
}
