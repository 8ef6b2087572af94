#pragma once
// The page insertion: the owner moves products from the catalogue's list
// into the selected list, orders them, and on OK the chosen page and product
// layouts are filled with them and the page is handed to the page editor.
// A product in the selected list is marked in the catalogue
// (selectedForPage) and left out of the product list; the marks are cleared
// at every opening.

#include "resources/resource_ids.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/list_sort.h"

#include <string>

class CProductList;

// The product list's sort: the column and order clicked.
struct PageInsertSortInfo {
    ListSortState state; // column 0, order 0 (as filled) at the start
};

class CPageInsertDlg : public CDialog {
public:
    CPageInsertDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnSize();
    void OnColumnClick(const NotifyArgs& args);
    void OnAdd();
    void OnGiveBack();
    void OnMoveUp();
    void OnMoveDown();

    // Fill, then Sort.
    void Refresh();
    // The catalogue's unselected products, each new row at the top.
    void Fill();
    void Sort();
    void Layout();
    // Swaps the selected line with the one `step` lines away, if there is one.
    void MoveSelectedLine(int step);
    // Changes a product's mark in a copy and puts the copy back.
    static void MarkForPage(CProductList& catalogue, int position, int selected);

    PageInsertSortInfo m_sort;
    CListCtrl m_listProducts{*this, IDC_PAGE_INSERT_PRODUCTS};
    CListBox m_listSelected{*this, IDC_PAGE_INSERT_SELECTED};
};
