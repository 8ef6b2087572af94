#include "text/encoding.h"
#include "ui/list_sort.h"

#include <gtest/gtest.h>

namespace {

TEST(CompareBytesTest, UnsignedBytesAndPrefixFirst)
{
    EXPECT_LT(CompareBytes("abc", "abd"), 0);
    EXPECT_LT(CompareBytes("ab", "abc"), 0);
    EXPECT_EQ(CompareBytes("", ""), 0);
    EXPECT_LT(CompareBytes("Z", "a"), 0);        // case-sensitive, ASCII order
    EXPECT_LT(CompareBytes("z", "\x82\xa0"), 0); // a byte from 128 up comes after ASCII
    // Shift-JIS bytes, not reading order: カ (83 4A) before あ? no: あ is 82 A0.
    EXPECT_LT(CompareBytes(Sjis("あ"), Sjis("カ")), 0);
}

TEST(ListSortStateTest, FirstClickAscendsThenTheOrderAlternates)
{
    ListSortState state;
    state.ClickColumn(0);
    EXPECT_EQ(state.order, 1);
    state.ClickColumn(0);
    EXPECT_EQ(state.order, 2);
    state.ClickColumn(0);
    EXPECT_EQ(state.order, 1);
    state.ClickColumn(2);
    EXPECT_EQ(state.column, 2);
    EXPECT_EQ(state.order, 1);
}

TEST(CompareSortTextsTest, PriceColumnComparesNumbers)
{
    EXPECT_LT(CompareSortTexts("980", "1200", 1, true), 0);
    EXPECT_GT(CompareSortTexts("980", "1200", 2, true), 0);
    EXPECT_GT(CompareSortTexts("980", "1200", 1, false), 0); // as text "9" > "1"
    EXPECT_EQ(CompareSortTexts("b", "a", 0, false), 0);      // unsorted keeps the order
    EXPECT_EQ(CompareSortTexts("b", "a", 3, false), 0);
    // No overflow where a subtraction would wrap.
    EXPECT_LT(CompareSortTexts("-2147483648", "2147483647", 1, true), 0);
}

TEST(SortedListBoxIndexTest, IgnoresLetterCaseAndGoesAfterEqualLines)
{
    const std::vector<std::string> lines = {"a.htm", "B.htm", "c.htm"};
    EXPECT_EQ(SortedListBoxIndex(lines, "b.html"), 2);
    EXPECT_EQ(SortedListBoxIndex(lines, "A.HTM"), 1);
    EXPECT_EQ(SortedListBoxIndex(lines, "0"), 0);
    EXPECT_EQ(SortedListBoxIndex({}, "x"), 0);
}

TEST(SortedListBoxIndexTest, SecondBytesOfJapaneseCharactersAreNotFolded)
{
    // ア is 83 41: its second byte is an "A" that must not be read as "a"
    // (83 61 is ヂ), or ア would sort after ダ (83 5F) and equal to ヂ.
    EXPECT_EQ(SortedListBoxIndex({Sjis("ダ.htm")}, Sjis("ア.htm")), 0);
    EXPECT_EQ(SortedListBoxIndex({Sjis("ア.htm"), Sjis("ヂ.htm")}, Sjis("ア.htm")), 1);
    EXPECT_EQ(SortedListBoxIndex({Sjis("ア\\A.htm")}, Sjis("ア\\a.htm")), 1); // letters after it still fold
}

} // namespace
