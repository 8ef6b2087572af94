#include "ui/dialog_units.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnitsTest, QuarterAverageWidthAcrossAndEighthHeightDown)
{
    EXPECT_EQ(DialogUnitsToPixels(RectAt(0, 0, 81, 119), {7, 15}), RectAt(0, 0, 142, 223));
    EXPECT_EQ(DialogUnitsToPixels(RectAt(7, 7, 206, 142), {6, 13}), (Rect{11, 11, 320, 242}));
}

TEST(DialogUnitsTest, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDivRound(2, 6, 4), 3);   // 3.0
    EXPECT_EQ(MulDivRound(1, 6, 4), 2);   // 1.5
    EXPECT_EQ(MulDivRound(1, 5, 4), 1);   // 1.25
    EXPECT_EQ(MulDivRound(-1, 6, 4), -2); // -1.5
    EXPECT_EQ(MulDivRound(5, 1, 0), 0);
}

TEST(DialogUnitsTest, AverageWidthOfTheLettersRoundsToNearest)
{
    EXPECT_EQ(AverageCharWidth(52 * 7), 7);
    EXPECT_EQ(AverageCharWidth(52 * 7 + 25), 7); // 7.48
    EXPECT_EQ(AverageCharWidth(52 * 7 + 26), 8); // 7.5
    EXPECT_EQ(kBaseUnitLetters.size(), 52u);
}

} // namespace
