#include "app/plugin_app.h"

#include "app/log_dialog.h"
#include "app/main_menu_dlg.h"
#include "catalogue/product_file.h"
#include "platform/file_lock.h"
#include "platform/message_box.h"

#include <memory>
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

int CPluginApp::SaveCatalogue(const CatalogueChange& change)
{
    if (!m_pCatalogue)
        return 0;
    const std::string path = GetCatalogueFilePath();
    CFileLock lock;
    // The change stays in memory; the next save writes it.
    if (!LockCatalogueFile(lock, path))
        return 0;
    const CatalogueFileStamp now = StampCatalogueFile(path);
    if (now != m_catalogueStamp) {
        std::unique_ptr<CProductList> fresh = ReadCatalogueFile(path);
        if (!fresh)
            fresh = std::make_unique<CProductList>();
        CarryRunFlags(*fresh, *m_pCatalogue);
        const std::string refusal = ApplyCatalogueChange(*fresh, change);
        *m_pCatalogue = std::move(*fresh);
        m_catalogueStamp = now;
        if (!refusal.empty()) {
            ShowMessage(refusal);
            return 0;
        }
        // A rewrite of what was read adds nothing to what the file holds.
        if (change.kind == CatalogueChange::Kind::none && now.exists)
            return 0;
    }
    if (WriteCatalogueFile(path, *m_pCatalogue))
        m_catalogueStamp = StampCatalogueFile(path);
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
