#pragma once
// Dialog units: the measure of dialog templates, independent of the font.
//
// A dialog unit is a quarter of the dialog font's average character width
// horizontally and an eighth of its character height vertically. The average
// width is taken over the 52 ASCII letters, as the platform does.

#include "ui/dialog_template.h"

#include <string_view>

struct BaseUnits {
    int x = 0; // average character width, pixels
    int y = 0; // character height, pixels
};

// n * numerator / denominator, rounded half away from zero.
int MulDivRound(int n, int numerator, int denominator);

// A dialog-unit rectangle in pixels for a font of these base units.
Rect DialogUnitsToPixels(const Rect& dialogUnits, BaseUnits base);

// The average width from the summed width of the 52 letters, rounded.
int AverageCharWidth(int widthOfLetters);

// The 52 letters whose width gives the average character width.
inline constexpr std::string_view kBaseUnitLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
