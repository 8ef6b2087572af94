#include "app/plugin_app.h"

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
    // The log window belongs to the dialog layer; the shell deletes it (see
    // the launcher), so that this object needs no knowledge of its type here.
}
