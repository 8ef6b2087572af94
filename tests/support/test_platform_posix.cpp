/*
 * Implements the platform helpers with POSIX calls. Two of its types change outside state for
 * their lifetime: UnreadableFile puts a changed file mode back, and FileSizeLimit puts the
 * process's old limit back.
 */
#include "support/test_platform.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

bool FilesHavePermissionBits()
{
    return true;
}

const char* PlatformLineEnd()
{
    return "\n";
}

bool PermissionsBindThisProcess()
{
    return ::geteuid() != 0;
}

UnreadableFile::UnreadableFile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        std::filesystem::create_symlink("nowhere", path);
        // m_path stays empty, so the destructor leaves the link alone. m_bHolds stays true, since
        // a link to nowhere cannot be opened for reading even by the superuser.
        return;
    }
    if (::chmod(path.c_str(), 0200) != 0)
        throw std::runtime_error("cannot make " + path + " unreadable");
    m_path = path; // its mode goes back when the object goes
    // The mask drops the file type and keeps what chmod can set.
    m_nSavedMode = st.st_mode & 07777;
    m_bHolds = PermissionsBindThisProcess();
}

UnreadableFile::~UnreadableFile()
{
    if (!m_path.empty())
        ::chmod(m_path.c_str(), m_nSavedMode);
}

bool MakeFifo(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool FifosExist()
{
    return true;
}

bool RunInKilledChild(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    // The child must not return into the test runner; _exit also skips exit handlers and stdio
    // flushing.
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    // True once the child is reaped, whatever its exit status.
    return ::waitpid(child, &status, 0) == child;
}

unsigned long long FileIdOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

FileSizeLimit::FileSizeLimit(std::size_t bytes)
{
    // A write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_nSaved = limit.rlim_cur;
    // Only the soft limit is lowered; the hard limit stays, so an ordinary process may raise the
    // soft one again.
    limit.rlim_cur = bytes;
    m_bActive = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_bActive)
        return;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_nSaved;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void SetEnvironment(const std::string& name, const std::string& value)
{
    ::setenv(name.c_str(), value.c_str(), 1);
}
