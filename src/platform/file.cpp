#include "platform/file.h"

#include "platform/file_error.h"
#include "platform/native_file.h"

#include <cerrno>

CFile::~CFile()
{
    if (m_fd >= 0)
        native_file::Close(m_fd);
}

bool CFile::Open(const std::string& sjisPath, unsigned flags, unsigned createPermissions)
{
    if (m_fd >= 0)
        Close();
    const int fd = native_file::Open(sjisPath, flags, createPermissions);
    // The path and the cause are kept even when the open fails, so that an
    // operation the caller tries anyway reports the real reason.
    m_strPath = sjisPath;
    m_nOpenError = 0;
    if (fd < 0) {
        m_nOpenError = errno;
        return false;
    }
    m_fd = fd;
    return true;
}

void CFile::ThrowNotOpen(CFileException::Cause cause) const
{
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
    while (done < count) {
        const long long n = native_file::ReadSome(m_fd, out + done, count - done);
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
    while (done < count) {
        const long long n = native_file::WriteSome(m_fd, in + done, count - done);
        if (n < 0)
            throw CFileException(CFileException::writeFailed, m_strPath, errno);
        done += static_cast<std::size_t>(n);
    }
}

void CFile::SeekToEnd()
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::seekFailed);
    if (!native_file::SeekToEnd(m_fd))
        throw CFileException(CFileException::seekFailed, m_strPath, errno);
}

std::size_t CFile::GetLength() const
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::seekFailed);
    const long long length = native_file::Length(m_fd);
    if (length < 0)
        throw CFileException(CFileException::seekFailed, m_strPath, errno);
    return static_cast<std::size_t>(length);
}

void CFile::Flush()
{
    if (m_fd < 0)
        ThrowNotOpen(CFileException::writeFailed);
    if (!native_file::Sync(m_fd))
        throw CFileException(CFileException::writeFailed, m_strPath, errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    if (!native_file::Close(fd))
        throw CFileException(CFileException::closeFailed, m_strPath, errno);
}

std::string CFile::ReadAll()
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t n = Read(buffer, sizeof buffer);
        bytes.append(buffer, n);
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
    file.Close();
    return bytes;
}

bool PathExists(const std::string& sjisPath)
{
    return native_file::Exists(sjisPath);
}

bool IsRegularFile(const std::string& sjisPath)
{
    return native_file::IsRegularFile(sjisPath);
}

bool IsFolder(const std::string& sjisPath)
{
    return native_file::IsFolder(sjisPath);
}

bool IsWritableOrMissing(const std::string& sjisPath)
{
    return native_file::IsWritableOrMissing(sjisPath);
}

bool RemoveFile(const std::string& sjisPath)
{
    return native_file::Remove(sjisPath);
}
