/*
 * Checks two groups of functions: the tax on a price given as text, with the tax-included sum
 * built on it, and the sorting of bytes into character classes that a mask then accepts or
 * refuses. Tables of cases feed the parameterised suites, where each row runs as a test of its
 * own, while plain tests sweep ranges or probe limits. The expected tax is one twentieth of the
 * price, so the rounding rules differ only where that division leaves a fraction.
 */
#include "pagegen/tax.h"

#include "text/encoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace {

// One price as text with the tax expected under each rounding rule. Price 30 gives 30 / 20 = 1.5,
// hence 1, 2 and 2.
struct TaxCase {
    const char* price;
    int down, halfUp, up; // modes 1, 2, 3
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TaxCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const TaxCase& c, std::ostream* os)
{
    *os << '"' << c.price << '"';
}

class CalcTaxTable : public ::testing::TestWithParam<TaxCase> {};

TEST_P(CalcTaxTable, GivesEachRoundingRule)
{
    const TaxCase& c = GetParam();
    EXPECT_EQ(CalcTax(c.price, TaxRounding::down), c.down) << c.price;
    EXPECT_EQ(CalcTax(c.price, TaxRounding::halfUp), c.halfUp) << c.price;
    EXPECT_EQ(CalcTax(c.price, TaxRounding::up), c.up) << c.price;
    EXPECT_EQ(CalcTax(c.price, TaxRounding::none), 0);
}

// For -599 the exact tax is -29.95: down gives -30, half up makes -29.45 and cuts it to -29, up
// gives -29. The text 1,000 is read as 1, whose tax of 0.05 becomes 1 only when rounding up.
INSTANTIATE_TEST_SUITE_P(Prices, CalcTaxTable,
                         ::testing::Values(TaxCase{"0", 0, 0, 0}, TaxCase{"", 0, 0, 0}, TaxCase{"10", 0, 1, 1},
                                           TaxCase{"30", 1, 2, 2}, TaxCase{"599", 29, 30, 30},
                                           TaxCase{"600", 30, 30, 30}, TaxCase{"19", 0, 1, 1},
                                           TaxCase{"9999999", 499999, 500000, 500000},
                                           // Negative prices: floor and ceil keep their sense, and
                                           // half up adds one half, then cuts toward zero.
                                           TaxCase{"-30", -2, -1, -1}, TaxCase{"-10", -1, 0, 0},
                                           TaxCase{"-599", -30, -29, -29},
                                           // Read like atol.
                                           TaxCase{" 600", 30, 30, 30}, TaxCase{"1,000", 0, 0, 1},
                                           TaxCase{"abc", 0, 0, 0}, TaxCase{"+40", 2, 2, 2}));

TEST(CalcTax, MatchesTheIntegerFormulasOverTheWholePriceRange)
{
    // 7 shares no factor with 20, so these steps still meet every remainder of the division by 20.
    for (int p = 0; p <= 9'999'999; p += 7) {
        const std::string text = std::to_string(p);
        // ASSERT stops at the first mismatch, so a wrong formula does not report a failure for
        // each price. Adding 10 or 19 before the integer division rounds half up or up: 609 / 20
        // and 618 / 20 both give 30 for 599.
        ASSERT_EQ(CalcTax(text, TaxRounding::down), p / 20) << p;
        ASSERT_EQ(CalcTax(text, TaxRounding::halfUp), (p + 10) / 20) << p;
        ASSERT_EQ(CalcTax(text, TaxRounding::up), (p + 19) / 20) << p;
    }
}

TEST(CalcTax, UnknownModesGiveNoTax)
{
    for (const int mode : {4, -1, 100, INT_MIN})
        EXPECT_EQ(CalcTax("600", static_cast<TaxRounding>(mode)), 0) << mode;
}

TEST(CalcTax, PriceFollowedByYenSignReadsTheNumber)
{
    EXPECT_EQ(CalcTax(Sjis("600円"), TaxRounding::down), 30);
}

TEST(CalcTaxIncludedPrice, CalculatesWhenThereIsNoExplicitTax)
{
    EXPECT_EQ(CalcTaxIncludedPrice("600", "", TaxRounding::none), 600);
    EXPECT_EQ(CalcTaxIncludedPrice("599", "", TaxRounding::down), 628);
    EXPECT_EQ(CalcTaxIncludedPrice("599", "", TaxRounding::halfUp), 629);
    EXPECT_EQ(CalcTaxIncludedPrice("599", "", TaxRounding::up), 629);
    EXPECT_EQ(CalcTaxIncludedPrice("599", "", static_cast<TaxRounding>(7)), 599);
    // The tax on -30 is -1 under half up, and the sum adds it with its sign.
    EXPECT_EQ(CalcTaxIncludedPrice("-30", "", TaxRounding::halfUp), -31);
}

TEST(CalcTaxIncludedPrice, ExplicitTaxWinsInEveryMode)
{
    for (const int mode : {0, 1, 2, 3, 9})
        EXPECT_EQ(CalcTaxIncludedPrice("600", "30", static_cast<TaxRounding>(mode)), 630) << mode;
    // A tax text that is not a number still overrides and adds nothing.
    EXPECT_EQ(CalcTaxIncludedPrice("600", "abc", TaxRounding::down), 600);
}

TEST(CalcTaxIncludedPrice, SumHeldAtTheEndsOfTheRangeInsteadOfWrapping)
{
    EXPECT_EQ(CalcTaxIncludedPrice("2147483647", "1", TaxRounding::none), INT_MAX);
    EXPECT_EQ(CalcTaxIncludedPrice("2147483647", "", TaxRounding::up), INT_MAX);
    EXPECT_EQ(CalcTaxIncludedPrice("-2147483648", "-5", TaxRounding::none), INT_MIN);
}

TEST(ClassifyChar, EveryByteBelongsToItsClass)
{
    int counts[16] = {};
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256.
    for (int b = 0; b < 256; ++b)
        ++counts[ClassifyChar(static_cast<unsigned char>(b))];
    EXPECT_EQ(counts[CHARCLASS_DIGIT], 10);
    EXPECT_EQ(counts[CHARCLASS_LETTER], 52);
    EXPECT_EQ(counts[CHARCLASS_CODE_SYMBOL], 4);
    EXPECT_EQ(counts[CHARCLASS_OTHER_SYMBOL], 28);
    // The four classes hold 10 + 52 + 4 + 28 = 94 bytes, the printable ASCII from 0x21 to 0x7E.
    // The other 162, space and DEL among them, have class 0.
    EXPECT_EQ(counts[0], 256 - 94);

    EXPECT_EQ(ClassifyChar('7'), CHARCLASS_DIGIT);
    EXPECT_EQ(ClassifyChar('q'), CHARCLASS_LETTER);
    EXPECT_EQ(ClassifyChar('Z'), CHARCLASS_LETTER);
    for (const char c : std::string(",-._"))
        EXPECT_EQ(ClassifyChar(static_cast<unsigned char>(c)), CHARCLASS_CODE_SYMBOL) << c;
    for (const char c : std::string("!\"#$%&'()*+/:;<=>?@[\\]^`{|}~"))
        EXPECT_EQ(ClassifyChar(static_cast<unsigned char>(c)), CHARCLASS_OTHER_SYMBOL) << c;
    for (const int b : {0x00, 0x09, 0x20, 0x7F, 0x80, 0x82, 0xA0, 0xFF})
        EXPECT_EQ(ClassifyChar(static_cast<unsigned char>(b)), 0) << b;
}

struct CharClassCase {
    std::string text;
    int mask;
    bool passes;
};

void PrintTo(const CharClassCase& c, std::ostream* os)
{
    *os << '"' << sjis::ToUtf8(c.text) << "\" mask " << c.mask;
}

class CheckCharClassTable : public ::testing::TestWithParam<CharClassCase> {};

TEST_P(CheckCharClassTable, AcceptsOnlyTheMaskedClasses)
{
    const CharClassCase& c = GetParam();
    EXPECT_EQ(CheckCharClass(c.text, c.mask), c.passes) << sjis::ToUtf8(c.text) << " mask " << c.mask;
}

// The classes are bits of the mask: 1 accepts digits alone, 7 adds letters and code symbols, 15
// adds the other symbols. A byte of class 0 fails under every mask here, which is why a space,
// 0x7F or a double-byte character is refused even with 15. Empty text passes even with mask 0, as
// it holds no byte to refuse.
INSTANTIATE_TEST_SUITE_P(Masks, CheckCharClassTable,
                         ::testing::Values(CharClassCase{"", 1, true}, CharClassCase{"", 0, true},
                                           CharClassCase{"0123456789", 1, true}, CharClassCase{"123a", 1, false},
                                           CharClassCase{Sjis("１２３"), 1, false}, CharClassCase{"-1", 1, false},
                                           CharClassCase{"A-12_b.c,9", 7, true}, CharClassCase{"A 12", 7, false},
                                           CharClassCase{"A/12", 7, false},
                                           CharClassCase{"http://shop.example/a?b=c&d=%20~", 15, true},
                                           CharClassCase{"pass word", 15, false},
                                           CharClassCase{Sjis("pass語"), 15, false},
                                           CharClassCase{"abc\x7f", 15, false}, CharClassCase{"x", 0, false}));

} // namespace
