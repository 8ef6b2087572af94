// Under Wine a Windows program draws on the X display that Wine was started
// on (the test run starts one virtual display for all its display tests);
// there is nothing to start from inside.

#include "xvfb_session.h"

XvfbSession::XvfbSession()
{
    m_bOk = true;
}

XvfbSession::~XvfbSession() = default;
