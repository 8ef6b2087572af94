#pragma once
// A virtual X server for tests that run without a display.

#include <sys/types.h>

#include <string>

class XvfbSession {
public:
    // Starts Xvfb on a free display number and points DISPLAY at it; does
    // nothing when DISPLAY is already set.
    XvfbSession();
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // False when no display could be had; Error() says why.
    bool Ok() const { return m_bOk; }
    const std::string& Error() const { return m_strError; }

private:
    pid_t m_pid = -1;
    bool m_bOk = false;
    std::string m_strError;
};
