#pragma once
// The products as the product list and the page insertion show them: one
// row a product in four columns (number, name, price before tax, category),
// sorted by a click on a column header.

#include "ui/controls.h"
#include "ui/list_sort.h"

class CProduct;

enum ProductColumn { kProductColumnId, kProductColumnName, kProductColumnPrice, kProductColumnCategory };

// Gives the list full-row selection and its four columns.
void InsertProductColumns(CListCtrl& list);

// Inserts the product's row at `row` and returns where it went. Filling a
// list with each row at the index the previous one returned (0 for the
// first) shows the products newest first.
int InsertProductRow(CListCtrl& list, int row, CProduct product);

// Sorts the rows by `state`: the price column by its number, the others by
// their bytes; nothing moves while the order is 0. The texts are read once,
// as they stand when the sort begins.
void SortProductRows(CListCtrl& list, const ListSortState& state);
