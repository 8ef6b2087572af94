#include "app/startup_dlg.h"

#include "app/maker_sites.h"
#include "app/plugin_app.h"
#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "ui/shell.h"

CStartupDlg::CStartupDlg() : CDialog(IDD_STARTUP)
{
    On(IDC_STARTUP_PICTURE, Notify::click, &CStartupDlg::OnHomePage);
}

void CStartupDlg::OnInitDialog()
{
    m_checkHide.SetCheck(GetPluginApp()->GetSettings()->GetStartup() == 0 ? 1 : 0);
}

void CStartupDlg::OnOK()
{
    CPluginSettings* settings = GetPluginApp()->GetSettings();
    settings->SetStartup(m_checkHide.GetCheck() ? 0 : 1);
    settings->Save();
    EndDialog(IDOK);
}

void CStartupDlg::OnHomePage()
{
    if (AskOkCancel(Sjis(kConnectQuestion)))
        ShellExecuteOpen(this, kHomePageUrl);
}
