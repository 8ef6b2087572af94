#pragma once
// The shared objects of a run, as the layers below the application see them.
//
// The application object owns the settings and the progress log, and makes
// each on first use. The server messages and the command line's runs reach
// them through this interface, so that they build, run and are tested without
// the application: a program or test without one constructs a context of its
// own (settings/standalone_context.h). Generation and page update take the
// settings they need as an argument.

#include "platform/log_sink.h"

class CPluginSettings;

class CRunContext {
public:
    CRunContext() = default;
    CRunContext(const CRunContext&) = delete;
    CRunContext& operator=(const CRunContext&) = delete;

    // The shared settings, made and loaded from the profile on first call.
    virtual CPluginSettings* GetSettings() = 0;
    // The progress log.
    virtual ILogSink* GetLog() = 0;

protected:
    virtual ~CRunContext() = default;
};
