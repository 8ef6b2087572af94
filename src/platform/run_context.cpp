/*
 * Tracks the current context in one pointer, each context remembering the one it replaced, so
 * nested contexts unwind like a stack.
 */
#include "platform/run_context.h"

#include <cstdio>
#include <cstdlib>

namespace {
CRunContext* g_pCurrentContext = nullptr;
}

CRunContext::CRunContext() : m_pPreviousContext(g_pCurrentContext)
{
    g_pCurrentContext = this;
}

CRunContext::~CRunContext()
{
    // A context that is not current leaves the pointer alone.
    if (g_pCurrentContext == this)
        g_pCurrentContext = m_pPreviousContext;
}

CRunContext* GetRunContext()
{
    return g_pCurrentContext;
}

CPluginSettings& CurrentSettings()
{
    if (!g_pCurrentContext) {
        // A programming fault, not a user's: say which rather than crash later.
        std::fputs("Vitrine: the settings were used before a run context was made\n", stderr);
        std::abort();
    }
    return *g_pCurrentContext->GetSettings();
}
