#pragma once
// The shared objects of a run, as the layers below the application see them.
//
// The application object owns the settings, the catalogue and the progress
// log, and makes each on first use. Generation, page update and the server
// messages reach them through this interface, so that they build, run and are
// tested without the application: a program or test without one constructs a
// context of its own (settings/standalone_context.h).
//
// Constructing a context makes it the current one; destroying it makes the
// one current before it current again.

#include <string>

class CPluginSettings;
class CProductList;

// Where a long operation reports its progress, line by line.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void AddLine(const std::string& message) = 0;
};

class CRunContext {
public:
    CRunContext(const CRunContext&) = delete;
    CRunContext& operator=(const CRunContext&) = delete;

    // The shared settings, made and loaded from the profile on first call.
    virtual CPluginSettings* GetSettings() = 0;
    // The shared catalogue; null while none is loaded.
    virtual CProductList* GetCatalogue() = 0;
    // The progress log.
    virtual ILogSink* GetLog() = 0;

protected:
    CRunContext();
    virtual ~CRunContext();

private:
    CRunContext* m_pPreviousContext;
};

// The current context; null when none exists.
CRunContext* GetRunContext();

// The settings of the current context. There must be one: the program's
// application object, or the context a tool or test constructs.
CPluginSettings& CurrentSettings();
