#pragma once
// The lines of the page insertion's selected list: a product's number and
// name in two columns of 64 bytes, from which the number is read back.

#include <string>

// The most bytes a line holds.
inline constexpr std::size_t kSelectedLineMaxBytes = 255;

// The number padded with blanks to 64 bytes, a blank, then the name padded
// to 64 bytes ("%-64s %-64s"), cut to 255 bytes without splitting a
// double-byte character.
std::string FormatSelectedLine(const std::string& id, const std::string& name);

// The product number of a line: its first 64 bytes without trailing blanks.
std::string SelectedLineProductId(const std::string& line);
