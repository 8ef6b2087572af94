#pragma once
// The launcher: a narrow window with one button per function of the program.
// Closing it in any way ends the run.

#include "ui/dialog.h"

class CMainMenuDlg : public CDialog {
public:
    CMainMenuDlg();

protected:
    void OnInitDialog() override;

private:
    void OnProductList();
    void OnTemplateSelect();
    void OnPageInsert();
    void OnSettings();
    void OnExit();
    void OnMascot();
    void OnOnlineHelp();
    void OnPaint();

    // The catalogue, template and page buttons need an account.
    void EnableAccountButtons();
};
