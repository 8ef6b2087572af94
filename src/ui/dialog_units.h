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

// The base units of a dialog laid out in the face its template names, drawn
// in the face the toolkit has, from measures taken in that face: the summed
// width of the 52 letters, its character height and its em (the advance of
// an ideographic space, a full em in every Japanese face).
//
// Across, the letters of the face that draws are what must fit. Down, the
// Japanese system faces the templates name (ＭＳ Ｐゴシック, ＭＳ ゴシック,
// MS UI Gothic, and MS Shell Dlg, which is MS UI Gothic on a Japanese system)
// have a character cell exactly as tall as their em; a face standing in for
// one has a taller cell (a pixel more at 9 points), which would stretch
// every dialog by that much. Their dialogs take the em, so that they keep
// the proportions they were laid out in. An em that was not measured, or
// measures taller than the cell, leaves the cell.
BaseUnits TemplateBaseUnits(std::string_view templateFace, int widthOfLetters, int charHeight, int emHeight);

// The 52 letters whose width gives the average character width.
inline constexpr std::string_view kBaseUnitLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
