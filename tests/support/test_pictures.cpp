/*
 * Builds BMP files in memory as a 54-byte header followed by padded pixel rows. The one-colour
 * picture is a two-colour one with equal halves.
 */
#include "support/test_pictures.h"

std::string OneColourBmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const std::uint8_t colour[3] = {red, green, blue};
    return TwoColourBmp(width, height, colour, colour);
}

std::string TwoColourBmp(int width, int height, const std::uint8_t left[3], const std::uint8_t right[3])
{
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 and takes 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int size = 54 + rowBytes * height;
    std::string bmp(static_cast<std::size_t>(size), '\0');
    // Stores the low byte first, as BMP fields require.
    const auto put = [&](int at, int value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int at = 54 + y * rowBytes + x * 3;
            // With an odd width the right part is wider: of 5 columns, 2 are left and 3 right.
            const std::uint8_t* c = x < width / 2 ? left : right;
            put(at, c[2], 1);
            put(at + 1, c[1], 1);
            put(at + 2, c[0], 1);
        }
    return bmp;
}
