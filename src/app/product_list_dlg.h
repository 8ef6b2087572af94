#pragma once
// The product list: the catalogue in a four-column list, with the buttons
// that add, change and delete products, start the page update and the
// product management update, and, on "終了", warn about updates not yet run.

#include "resources/resource_ids.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/list_sort.h"

class CProductListDlg : public CDialog {
public:
    CProductListDlg();

protected:
    void OnInitDialog() override;

private:
    void OnAdd();
    void OnChange();
    void OnDelete();
    // The page update and product management update buttons start their runs.
    void OnPageUpdate();
    void OnProductManagementUpdate();
    void OnColumnClick(const NotifyArgs& args);
    void OnExit();
    // After a resize, while the window is shown: the buttons keep to the
    // right edge, the exit button to the bottom, and the list and the note
    // below it take the rest.
    void Layout();

    // The catalogue, newest product first.
    void Fill();
    void Sort();
    void Refresh();
    // The catalogue position of the product shown in `row`, or -1.
    int FindProductOfRow(int row) const;
    // The first selected row, or -1 after telling the user none is.
    int SelectedRow();

    CListCtrl m_list{*this, IDC_PRODUCT_LIST_PRODUCTS};
    ListSortState m_sortInfo;
};
