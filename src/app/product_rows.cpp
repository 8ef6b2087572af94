#include "app/product_rows.h"

#include "catalogue/product.h"
#include "text/encoding.h"

#include <string>
#include <vector>

namespace {

constexpr int kColumnWidth = 75;
constexpr int kColumnCount = 4;

} // namespace

void InsertProductColumns(CListCtrl& list)
{
    list.SetFullRowSelect();
    list.InsertColumn(kProductColumnId, Sjis("商品番号"), CListCtrl::LVCFMT_LEFT, kColumnWidth);
    list.InsertColumn(kProductColumnName, Sjis("商品名"), CListCtrl::LVCFMT_LEFT, kColumnWidth);
    list.InsertColumn(kProductColumnPrice, Sjis("価格"), CListCtrl::LVCFMT_LEFT, kColumnWidth);
    list.InsertColumn(kProductColumnCategory, Sjis("カテゴリー"), CListCtrl::LVCFMT_LEFT, kColumnWidth);
}

int InsertProductRow(CListCtrl& list, int row, CProduct product)
{
    // A copy: reading the price strips its blanks in place.
    const int at = list.InsertItem(row, product.GetId());
    list.SetItemText(at, kProductColumnName, product.GetName());
    list.SetItemText(at, kProductColumnPrice, product.GetPrice());
    list.SetItemText(at, kProductColumnCategory, product.GetCategory());
    return at;
}

void SortProductRows(CListCtrl& list, const ListSortState& state)
{
    const int column = state.column;
    const int order = state.order;
    if ((order != 1 && order != 2) || column < 0 || column >= kColumnCount) {
        list.SetSortIndicator(-1, true);
        return; // every row equal: the rows keep their order
    }
    list.SetSortIndicator(column, order == 1);
    std::vector<std::string> texts(static_cast<std::size_t>(list.GetItemCount()));
    for (std::size_t row = 0; row < texts.size(); ++row)
        texts[row] = list.GetItemText(static_cast<int>(row), column);
    const bool numeric = column == kProductColumnPrice;
    list.SortItems([&](int a, int b) {
        return CompareSortTexts(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)], order, numeric);
    });
}
