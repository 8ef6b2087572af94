#pragma once
// A run context without the application object, for tools and tests: it owns
// its settings (made and loaded from the profile on first use, like the
// application's) and writes log lines to standard error unless given a log of
// its own.

#include "settings/plugin_settings.h"
#include "settings/run_context.h"

#include <memory>

class CStandaloneRunContext : public CRunContext {
public:
    CStandaloneRunContext();
    ~CStandaloneRunContext() override;

    CPluginSettings* GetSettings() override;
    ILogSink* GetLog() override { return m_pLog ? m_pLog : &m_standardError; }

    void SetLog(ILogSink* log) { m_pLog = log; }

private:
    class StandardErrorLog : public ILogSink {
    public:
        void AddLine(const std::string& message) override;
    };

    std::unique_ptr<CPluginSettings> m_pSettings;
    ILogSink* m_pLog = nullptr;
    StandardErrorLog m_standardError;
};
