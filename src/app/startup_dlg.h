#pragma once
// The start-up guide: presents the maker's services, goes on to the program
// (次へ) or leaves it (キャンセル), and can switch itself off for later starts.

#include "resources/resource_ids.h"
#include "ui/controls.h"
#include "ui/dialog.h"

class CStartupDlg : public CDialog {
public:
    CStartupDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnHomePage();

    // Ticked means "do not show at start-up": the setting's opposite.
    CButton m_checkHide{*this, IDC_STARTUP_HIDE};
};
