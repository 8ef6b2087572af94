#pragma once
// Picture files for tests, made in memory.

#include "framework/drawing.h"

#include <string>

// An uncompressed 24-bit BMP file of one colour.
std::string OneColourBmp(int width, int height, Colour colour);
