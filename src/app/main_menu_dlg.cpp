#include "app/main_menu_dlg.h"

#include "app/maker_sites.h"
#include "app/page_insert_dlg.h"
#include "app/plugin_app.h"
#include "app/settings_dlg.h"
#include "app/startup_dlg.h"
#include "app/template_select_dlg.h"
#include "app/unbuilt_dialog.h"
#include "framework/controls.h"
#include "framework/message_box.h"
#include "framework/shell.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

namespace {

// The size the system draws icons at.
constexpr int kIconSize = 32;

} // namespace

CMainMenuDlg::CMainMenuDlg() : CDialog(102)
{
    On(1000, Notify::click, &CMainMenuDlg::OnProductList);
    On(1001, Notify::click, &CMainMenuDlg::OnTemplateSelect);
    On(1002, Notify::click, &CMainMenuDlg::OnPageInsert);
    On(1003, Notify::click, &CMainMenuDlg::OnSettings);
    On(1004, Notify::click, &CMainMenuDlg::OnExit);
    On(1071, Notify::click, &CMainMenuDlg::OnMascot);
    On(1072, Notify::click, &CMainMenuDlg::OnOnlineHelp);
    On(0, Notify::paint, &CMainMenuDlg::OnPaint);
}

void CMainMenuDlg::OnInitDialog()
{
    const CPluginSettings* settings = GetPluginApp()->GetSettings();
    if (settings->GetStartup() == 1 || settings->GetAccount().empty()) {
        CStartupDlg guide;
        if (guide.DoModal() == IDCANCEL) {
            OnCancel(); // as by the close box: the program ends
            return;
        }
    }
    SetIcon(kProgramIcon);
    EnableAccountButtons();
}

void CMainMenuDlg::EnableAccountButtons()
{
    const bool hasAccount = !GetPluginApp()->GetSettings()->GetAccount().empty();
    for (int id : {1000, 1001, 1002})
        GetDlgItem(id).EnableWindow(hasAccount);
}

void CMainMenuDlg::OnProductList()
{
    CUnbuiltDialog dlg(Sjis("商品の登録"));
    dlg.DoModal();
}

void CMainMenuDlg::OnTemplateSelect()
{
    CTemplateSelectDlg dlg;
    dlg.DoModal();
}

void CMainMenuDlg::OnPageInsert()
{
    CPageInsertDlg dlg;
    dlg.DoModal();
}

void CMainMenuDlg::OnSettings()
{
    CSettingsDlg dlg;
    dlg.DoModal();
    // Whatever the result: the settings dialog is where the account changes.
    EnableAccountButtons();
}

void CMainMenuDlg::OnExit()
{
    EndDialog(IDCANCEL);
}

void CMainMenuDlg::OnMascot()
{
    ShowWindow(false);
    CStartupDlg guide;
    if (guide.DoModal() == IDCANCEL) {
        OnCancel();
        return;
    }
    ShowWindow(true);
}

void CMainMenuDlg::OnOnlineHelp()
{
    if (AskOkCancel(Sjis(kConnectQuestion)))
        ShellExecuteOpen(this, kOnlineManualUrl);
}

void CMainMenuDlg::OnPaint()
{
    CClientDC dc(*this, 0);
    if (!IsIconic())
        return; // the framework's own painting
    const Rect client = dc.ClientRect();
    const int x = (client.Width() - kIconSize + 1) / 2;
    const int y = (client.Height() - kIconSize + 1) / 2;
    dc.DrawIcon(kProgramIcon, x, y, kIconSize, kIconSize);
}
