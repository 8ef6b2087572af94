#pragma once
// Pictures for tests.

#include "framework/drawing.h"

#include <string>

// An uncompressed 24-bit BMP file of one colour; a negative height stores
// the rows top-down.
std::string OneColourBmp(int width, int height, Colour colour);
