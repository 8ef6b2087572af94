#pragma once
// Whether a screenshot shows a window's contents at all. A window whose
// controls were not painted yet, or whose pixels did not come through the
// capture, gives its background alone: one colour, perhaps with a focus frame
// or a size grip on it. A window with any control showing has borders, text
// and fields well beyond that.

#include <cstddef>
#include <span>

// True when fewer than one pixel in a hundred of `rgb` (three bytes a pixel,
// red, green, blue) differ from its most common colour.
bool LooksBlank(std::span<const unsigned char> rgb);
