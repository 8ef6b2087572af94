#pragma once
// The template selection: the product layouts and the page layouts on two
// tabs, each shown as a grid of six thumbnails with their names, scrolled a
// row at a time. A click picks a template, プレビュー opens its sample page,
// and OK stores the numbers of the chosen templates in the settings.

#include "resources/resource_ids.h"
#include "templates/template_set.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <vector>

class CTemplateSelectDlg : public CDialog {
public:
    CTemplateSelectDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelchangeTab();
    void OnPaint();
    template <int slot>
    void OnClickSlot()
    {
        SelectSlot(slot);
    }
    void OnVScroll(const NotifyArgs& args);
    void OnPreview();

    void SelectSlot(int slot);
    // Shows the scroll bar with its range for the shown list, or hides it;
    // the position goes back to the top either way.
    void SetUpScrollBar();
    bool ShowsProducts() const { return m_tab.GetCurSel() != 1; }
    const std::vector<CTemplateInfo>& ShownList() const;
    int& ShownSelection();

    CTemplateSet m_templates;
    int m_nProductSel = -1; // index in the product layouts; -1 for none
    int m_nPageSel = -1;    // index in the page layouts; -1 for none
    CTabCtrl m_tab{*this, IDC_TEMPLATE_SELECT_TABS};
    CScrollBar m_scroll{*this, IDC_TEMPLATE_SELECT_SCROLL};
    CEdit m_editCurrent{*this, IDC_TEMPLATE_SELECT_CURRENT};
};
