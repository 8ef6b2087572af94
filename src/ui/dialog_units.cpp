/*
 * Turns font measures into base units and template rectangles into pixels, in integer arithmetic.
 */
#include "ui/dialog_units.h"

#include "text/encoding.h"

#include <algorithm>

int MulDivRound(int n, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    const long long product = static_cast<long long>(n) * numerator;
    const long long half = denominator / 2;
    // Division truncates, so a negative product is rounded as a positive one: -3 * 6 / 4 gives
    // -((18 + 2) / 4) = -5.
    const long long q = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(q);
}

Rect DialogUnitsToPixels(const Rect& du, BaseUnits base)
{
    // Edges are converted, not sizes, so controls that share an edge in dialog units still share
    // it in pixels.
    return {MulDivRound(du.left, base.x, 4), MulDivRound(du.top, base.y, 8), MulDivRound(du.right, base.x, 4),
            MulDivRound(du.bottom, base.y, 8)};
}

// 338 gives 13, then (13 + 1) / 2 = 7: the half of 6.5 rounds up.
int AverageCharWidth(int widthOfLetters)
{
    // The platform's rounding of width / 52.
    return (widthOfLetters / 26 + 1) / 2;
}

namespace {

// The faces whose character cell is as tall as their em (names in Shift-JIS).
bool CellIsItsEm(std::string_view face)
{
    static const std::string faces[] = {Sjis("ＭＳ Ｐゴシック"), Sjis("ＭＳ ゴシック"), "MS UI Gothic", "MS Shell Dlg"};
    return std::find(std::begin(faces), std::end(faces), face) != std::end(faces);
}

} // namespace

BaseUnits TemplateBaseUnits(std::string_view templateFace, int widthOfLetters, int charHeight, int emHeight)
{
    const bool takeEm = CellIsItsEm(templateFace) && emHeight > 0 && emHeight < charHeight;
    return {AverageCharWidth(widthOfLetters), takeEm ? emHeight : charHeight};
}
