/*
 * Compares cell texts, keeps the column and direction a list is sorted by, and finds where a new
 * line goes in a sorted list box.
 */
#include "ui/list_sort.h"

#include "text/number.h"
#include "text/sjis.h"

#include <algorithm>

int CompareBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Plain char may be signed, which would put bytes from 0x80 up before ASCII.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void ListSortState::ClickColumn(int k)
{
    if (k == column) {
        order = order == 1 ? 2 : 1;
    } else {
        column = k;
        order = 1;
    }
}

int CompareSortTexts(const std::string& a, const std::string& b, int order, bool numeric)
{
    if (order != 1 && order != 2)
        return 0;
    int result;
    if (numeric) {
        // A difference of two values near the 32-bit limits would overflow;
        // only the sign matters.
        const long long va = sjis::ToInt32(a);
        const long long vb = sjis::ToInt32(b);
        result = va < vb ? -1 : (va > vb ? 1 : 0);
    } else {
        result = CompareBytes(a, b);
    }
    // The result is -1, 0 or 1, so negating it cannot overflow.
    return order == 1 ? result : -result;
}

int SortedListBoxIndex(const std::vector<std::string>& lines, std::string_view text)
{
    // The lines must already be in this order. Placing "b" among "a", "B", "c" gives 2, after its
    // equal.
    const auto at = std::upper_bound(lines.begin(), lines.end(), text, [](std::string_view t, const std::string& line) {
        return sjis::CompareIgnoringCase(t, line) < 0;
    });
    return static_cast<int>(at - lines.begin());
}
