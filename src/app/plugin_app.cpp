#include "app/plugin_app.h"

#include "app/log_dialog.h"
#include "app/main_menu_dlg.h"
#include "catalogue/product_file.h"
#include "settings/plugin_settings.h"

namespace {
CPluginApp* g_pCurrentApp = nullptr;
}

CPluginApp::CPluginApp() : m_pPrevious(g_pCurrentApp)
{
    g_pCurrentApp = this;
}

CPluginApp::~CPluginApp()
{
    DeleteSharedObjects();
    if (g_pCurrentApp == this)
        g_pCurrentApp = m_pPrevious;
}

CPluginApp* GetPluginApp()
{
    return g_pCurrentApp;
}

CPluginSettings* CPluginApp::GetSettings()
{
    if (!m_pSettings) {
        m_pSettings = new CPluginSettings;
        m_pSettings->Load();
    }
    return m_pSettings;
}

int CPluginApp::SaveCatalogue()
{
    if (m_pCatalogue)
        WriteCatalogueFile(GetCatalogueFilePath(), *m_pCatalogue);
    return 0;
}

void CPluginApp::DeleteSharedObjects()
{
    delete m_pSettings;
    m_pSettings = nullptr;
    delete m_pCatalogue;
    m_pCatalogue = nullptr;
    delete m_pLogDialog;
    m_pLogDialog = nullptr;
}

bool CPluginApp::InitInstance()
{
    // Nothing is read before the launcher opens: the settings are made by its
    // opening, the catalogue and the log window when a dialog needs them.
    CMainMenuDlg launcher;
    launcher.DoModal();
    return false;
}

int CPluginApp::ExitInstance()
{
    DeleteSharedObjects();
    return 0;
}

ILogSink* CPluginApp::GetLog()
{
    return GetLogDialog();
}

CLogDialog* CPluginApp::GetLogDialog()
{
    if (!m_pLogDialog) {
        m_pLogDialog = new CLogDialog;
        m_pLogDialog->Create(nullptr);
    }
    m_pLogDialog->ShowOnTop();
    return m_pLogDialog;
}
