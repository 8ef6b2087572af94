/*
 * Creates the settings on demand and prints log lines to standard error.
 */
#include "settings/standalone_context.h"

#include <cstdio>

CStandaloneRunContext::CStandaloneRunContext() = default;
CStandaloneRunContext::~CStandaloneRunContext() = default;

CPluginSettings* CStandaloneRunContext::GetSettings()
{
    // Later calls return the same object, so unsaved changes made through it remain visible.
    if (!m_pSettings) {
        m_pSettings = std::make_unique<CPluginSettings>();
        m_pSettings->Load();
    }
    return m_pSettings.get();
}

void CStandaloneRunContext::StandardErrorLog::AddLine(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
}
