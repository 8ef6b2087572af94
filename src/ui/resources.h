#pragma once
// String, bitmap and icon resources by their numbers.

#include <string>
#include <string_view>

// The application's title: the caption of every message box.
inline constexpr int AFX_IDS_APP_TITLE = 57344;

// The string resource with this number (Shift-JIS); empty when there is none.
std::string LoadResourceString(int stringId);

// The bytes of a bitmap resource (a BMP file) or an icon resource (a PNG
// file with transparency); empty when there is none.
std::string_view FindBitmapResource(int bitmapId);
std::string_view FindIconResource(int iconId);
