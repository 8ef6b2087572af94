#include "ui/dialog_units.h"

int MulDivRound(int n, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    const long long product = static_cast<long long>(n) * numerator;
    const long long half = denominator / 2;
    const long long q = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(q);
}

Rect DialogUnitsToPixels(const Rect& du, BaseUnits base)
{
    return {MulDivRound(du.left, base.x, 4), MulDivRound(du.top, base.y, 8), MulDivRound(du.right, base.x, 4),
            MulDivRound(du.bottom, base.y, 8)};
}

int AverageCharWidth(int widthOfLetters)
{
    // The platform's rounding of width / 52.
    return (widthOfLetters / 26 + 1) / 2;
}
