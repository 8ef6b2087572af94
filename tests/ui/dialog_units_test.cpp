#include "ui/dialog_units.h"

#include "text/encoding.h"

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

// Measures of IPAPGothic at 9 points and 96 dots an inch, standing in for
// the faces the templates name: letters 368 pixels, cell 13, em 12.
TEST(DialogUnitsTest, TemplatesInTheJapaneseSystemFacesTakeTheirEmDown)
{
    struct Case {
        std::string face;
        int letters, cell, em;
        BaseUnits expected;
    };
    const Case cases[] = {
        {Sjis("ＭＳ Ｐゴシック"), 368, 13, 12, {7, 12}},
        {Sjis("ＭＳ ゴシック"), 312, 13, 12, {6, 12}},
        {"MS UI Gothic", 368, 13, 12, {7, 12}},
        {"MS Shell Dlg", 368, 13, 12, {7, 12}},
        {Sjis("ＭＳ Ｐゴシック"), 368, 12, 12, {7, 12}}, // the face itself: its cell is its em
        {Sjis("ＭＳ Ｐゴシック"), 368, 13, 0, {7, 13}},  // no em measured
        {Sjis("ＭＳ Ｐゴシック"), 368, 13, 15, {7, 13}}, // an em past the cell is no em
        {"Tahoma", 368, 13, 12, {7, 13}},                 // other faces: the cell
        {"MS Shell Dlg 2", 368, 13, 12, {7, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sjis::ToUtf8(c.face) + " cell " + std::to_string(c.cell) + " em " + std::to_string(c.em));
        const BaseUnits base = TemplateBaseUnits(c.face, c.letters, c.cell, c.em);
        EXPECT_EQ(base.x, c.expected.x);
        EXPECT_EQ(base.y, c.expected.y);
    }
}

TEST(DialogUnitsTest, ProductEntryOfTheTemplatesFaceIsAsTallAsOnThePlatform)
{
    // 319 x 432 units at 9 points: 648 pixels down, as with the face itself
    // (12-pixel cell), not 702 as the stand-in's 13-pixel cell would make it.
    const BaseUnits base = TemplateBaseUnits(Sjis("ＭＳ Ｐゴシック"), 368, 13, 12);
    EXPECT_EQ(DialogUnitsToPixels(RectAt(0, 0, 319, 432), base), RectAt(0, 0, 558, 648));
}

} // namespace
