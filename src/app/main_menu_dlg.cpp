/*
 * Runs the launcher: the constructor ties each button to a handler, and the handlers for products,
 * templates, page insertion and settings open their dialog modally, so the launcher waits until it
 * closes. Three of the buttons depend on the cart service in the shared settings, which is read at
 * opening and again after the settings dialog. The start-up guide can come up before the launcher
 * is set up or from the mascot, and cancelling it either way ends the launcher.
 */
#include "app/main_menu_dlg.h"

#include "app/maker_sites.h"
#include "app/page_insert_dlg.h"
#include "app/plugin_app.h"
#include "app/product_list_dlg.h"
#include "app/settings_dlg.h"
#include "app/startup_dlg.h"
#include "app/template_select_dlg.h"
#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/shell.h"

namespace {

// The size the system draws icons at.
constexpr int kIconSize = 32;

} // namespace

CMainMenuDlg::CMainMenuDlg() : CDialog(IDD_MAIN_MENU)
{
    On(IDC_MAIN_MENU_PRODUCTS, Notify::click, &CMainMenuDlg::OnProductList);
    On(IDC_MAIN_MENU_TEMPLATES, Notify::click, &CMainMenuDlg::OnTemplateSelect);
    On(IDC_MAIN_MENU_PAGE_INSERT, Notify::click, &CMainMenuDlg::OnPageInsert);
    On(IDC_MAIN_MENU_SETTINGS, Notify::click, &CMainMenuDlg::OnSettings);
    On(IDC_MAIN_MENU_EXIT, Notify::click, &CMainMenuDlg::OnExit);
    On(IDC_MAIN_MENU_MASCOT, Notify::click, &CMainMenuDlg::OnMascot);
    On(IDC_MAIN_MENU_HELP, Notify::click, &CMainMenuDlg::OnOnlineHelp);
    On(0, Notify::paint, &CMainMenuDlg::OnPaint);
}

void CMainMenuDlg::OnInitDialog()
{
    const CPluginSettings* settings = GetPluginApp()->GetSettings();
    // Without a cart service the guide comes up at every opening, whatever GetStartup returns.
    if (settings->GetStartup() == 1 || settings->GetCartService() == CartService::none) {
        CStartupDlg guide;
        if (guide.DoModal() == IDCANCEL) {
            OnCancel(); // as by the close box: the program ends
            return;
        }
    }
    SetIcon(IDI_APP);
    EnableAccountButtons();
}

void CMainMenuDlg::EnableAccountButtons()
{
    const bool hasAccount = GetPluginApp()->GetSettings()->GetCartService() != CartService::none;
    for (int id : {IDC_MAIN_MENU_PRODUCTS, IDC_MAIN_MENU_TEMPLATES, IDC_MAIN_MENU_PAGE_INSERT})
        GetDlgItem(id).EnableWindow(hasAccount);
}

void CMainMenuDlg::OnProductList()
{
    CProductListDlg dlg;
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
    // The launcher is hidden while the guide is up and shown again only if the guide was not
    // cancelled.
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
    // The + 1 rounds an odd remainder up: a client 37 wide leaves 5, and (5 + 1) / 2 puts the icon
    // at 3, while 36 leaves 4 and gives 2.
    const int x = (client.Width() - kIconSize + 1) / 2;
    const int y = (client.Height() - kIconSize + 1) / 2;
    dc.DrawIcon(IDI_APP, x, y, kIconSize, kIconSize);
}
