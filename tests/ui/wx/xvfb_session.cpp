#include "xvfb_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

XvfbSession::XvfbSession()
{
    // No session bus on a virtual display: the file choosers keep their
    // settings in memory instead of warning at every change.
    ::setenv("GSETTINGS_BACKEND", "memory", 0);
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        m_bOk = true;
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        m_strError = std::strerror(errno);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        // The server goes when the test does, however it ends, and keeps off
        // the test's output (a runner waits for that to close).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        const std::string fd = std::to_string(fds[1]);
        // -displayfd: Xvfb picks a free display number and writes it to fd.
        // The screen is large enough for the system's file chooser, which
        // opens wider than 1024 pixels.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        m_strError = std::strerror(errno);
        ::close(fds[0]);
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        m_strError = "Xvfb did not start (is the xvfb package installed? scripts/install-deps.sh installs it)";
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    m_bOk = true;
}

XvfbSession::~XvfbSession()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}
