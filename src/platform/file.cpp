/*
 * Implements binary file access over a POSIX descriptor, with path queries beside it. Open
 * translates the flags and records the path and any error, which the later operations use in the
 * exceptions they throw. Reads and writes loop until the full count is moved, so callers need not
 * handle partial transfers.
 */
#include "platform/file.h"

#include "platform/file_error.h"
#include "platform/path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::~CFile()
{
    // The result is ignored because a destructor must not throw; call Close first to learn of a
    // failure.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFile::Open(const std::string& sjisPath, unsigned flags, unsigned createPermissions)
{
    // Reusing an open object closes its old file first, and that Close may throw.
    if (m_fd >= 0)
        Close();
    int oflags = O_CLOEXEC;
    if (flags & modeReadWrite)
        oflags |= O_RDWR;
    else if (flags & modeWrite)
        oflags |= O_WRONLY;
    else
        oflags |= O_RDONLY;
    // For example, modeWrite | modeCreate | modeNoTruncate becomes O_WRONLY | O_CREAT, which keeps
    // existing content.
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
        if (flags & modeExclusive)
            oflags |= O_EXCL;
    }
    const std::string native = path::NativePath(sjisPath);
    int fd;
    do {
        fd = ::open(native.c_str(), oflags, createPermissions);
    } while (fd < 0 && errno == EINTR);
    // The path and the cause are kept even when the open fails, so that an
    // operation the caller tries anyway reports the real reason.
    m_strPath = sjisPath;
    m_nOpenError = 0;
    if (fd < 0) {
        m_nOpenError = errno;
        return false;
    }
    struct stat st {};
    // POSIX lets a folder be opened for reading, so it is refused here instead of failing at the
    // first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        // Set after the close, which may itself change errno.
        errno = m_nOpenError = EISDIR;
        return false;
    }
    m_fd = fd;
    return true;
}

void CFile::ThrowNotOpen(CFileException::Cause cause) const
{
    // Nonzero only when the last Open failed; a file never opened, or closed since, reports EBADF.
    if (m_nOpenError != 0)
        throw CFileException(CFileException::openFailed, m_strPath, m_nOpenError);
    throw CFileException(cause, m_strPath, EBADF);
}

std::size_t CFile::Read(void* buffer, std::size_t count)
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::readFailed);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One read may return less than asked before the end of the file, as on a pipe. ReadAll relies
    // on a short count meaning the end.
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw CFileException(CFileException::readFailed, m_strPath, errno);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, std::size_t count)
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::writeFailed);
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    // A write may take only part of the bytes; the next round continues after those already
    // written.
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw CFileException(CFileException::writeFailed, m_strPath, errno);
        done += static_cast<std::size_t>(n);
    }
}

void CFile::SeekToEnd()
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::seekFailed);
    if (::lseek(m_fd, 0, SEEK_END) < 0)
        throw CFileException(CFileException::seekFailed, m_strPath, errno);
}

std::size_t CFile::GetLength() const
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::seekFailed);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw CFileException(CFileException::seekFailed, m_strPath, errno);
    return static_cast<std::size_t>(st.st_size);
}

void CFile::Flush()
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::writeFailed);
    // Write keeps no buffer of its own, so only the system's cached data has to reach the disk.
    if (::fsync(m_fd) != 0)
        throw CFileException(CFileException::writeFailed, m_strPath, errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    // The descriptor is forgotten before closing, so that a failed close is not repeated by the
    // destructor on a number the system may have reused.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw CFileException(CFileException::closeFailed, m_strPath, errno);
}

std::string CFile::ReadAll()
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t n = Read(buffer, sizeof buffer);
        bytes.append(buffer, n);
        // A file of 70000 bytes ends with a second chunk of 4464; one of exactly 65536 needs a
        // further read that returns 0.
        if (n < sizeof buffer)
            return bytes;
    }
}

std::string ReadWholeFile(const std::string& sjisPath)
{
    CFile file;
    if (!file.Open(sjisPath, CFile::modeRead))
        throw CFileException(CFileException::openFailed, sjisPath, errno);
    std::string bytes = file.ReadAll();
    // Closed explicitly so that a failure throws instead of being lost in the destructor.
    file.Close();
    return bytes;
}

bool PathExists(const std::string& sjisPath)
{
    struct stat st {};
    return ::stat(path::NativePath(sjisPath).c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& sjisPath)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts too.
    return ::stat(path::NativePath(sjisPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& sjisPath)
{
    struct stat st {};
    return ::stat(path::NativePath(sjisPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsWritableOrMissing(const std::string& sjisPath)
{
    // errno is consulted only when access has failed.
    return ::access(path::NativePath(sjisPath).c_str(), W_OK) == 0 || errno == ENOENT;
}

bool RemoveFile(const std::string& sjisPath)
{
    return ::unlink(path::NativePath(sjisPath).c_str()) == 0;
}
