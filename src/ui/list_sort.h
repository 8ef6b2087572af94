#pragma once
// Orders of list rows and lines.

#include <string>
#include <string_view>
#include <vector>

// Byte-by-byte comparison as unsigned values; a text that is the beginning of
// the other comes first. Case-sensitive, no locale. Negative, 0 or positive.
int CompareBytes(std::string_view a, std::string_view b);

// The sort state of a list whose column headers sort it: order 0 = as filled,
// 1 = ascending, 2 = descending.
struct ListSortState {
    int column = 0;
    int order = 0;

    // A click on column k: the same column turns 0 or 2 into 1 and 1 into 2;
    // another column becomes the sort column, ascending.
    void ClickColumn(int k);
};

// Comparison of two cell texts of a list sorted by `state`: equal for order 0
// (or an order other than 1 and 2); by the atoi value when `numeric`,
// otherwise by CompareBytes; reversed for order 2.
int CompareSortTexts(const std::string& a, const std::string& b, int order, bool numeric);

// Where a platform list box that keeps its lines sorted puts a new line:
// alphabetical order ignoring ASCII letter case, after the lines equal to it.
int SortedListBoxIndex(const std::vector<std::string>& lines, std::string_view text);
