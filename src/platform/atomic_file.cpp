#include "platform/atomic_file.h"

#include "platform/file_error.h"
#include "platform/path.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <string_view>
#include <unistd.h>

namespace {

// A temporary file's name is the target's, this suffix and the six letters
// or digits mkstemp puts in place of "XXXXXX".
constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr std::size_t kUniqueLength = 6;

bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsAtomicWriterLeftover(const std::string& sjisFileName)
{
    const std::string_view fileName = sjisFileName;
    const std::size_t tail = kTemporarySuffix.size() + kUniqueLength;
    if (fileName.size() <= tail || fileName.substr(fileName.size() - tail, kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    for (const char c : fileName.substr(fileName.size() - kUniqueLength))
        if (!IsLetterOrDigit(c))
            return false;
    return true;
}

CAtomicFileWriter::CAtomicFileWriter(std::string sjisTargetPath, unsigned newFilePermissions)
    : m_strTarget(std::move(sjisTargetPath)), m_nNewFilePermissions(newFilePermissions)
{
}

CAtomicFileWriter::~CAtomicFileWriter()
{
    Discard();
}

bool CAtomicFileWriter::Open()
{
    Discard();
    m_bCommitted = false;
    const std::string native = path::NativePath(m_strTarget);

    unsigned permissions = m_nNewFilePermissions;
    struct stat st {};
    if (::stat(native.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return false;
        permissions = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        permissions &= ~mask;
    }

    // mkstemp works on native bytes; the Shift-JIS name of the temporary file
    // is the target's name with the same ASCII suffix.
    std::string pattern = native + std::string(kTemporarySuffix) + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fchmod(fd, permissions);
    ::close(fd);
    m_strTemp = m_strTarget + pattern.substr(native.size());
    if (!m_file.Open(m_strTemp, CFile::modeWrite)) {
        ::unlink(pattern.c_str());
        m_strTemp.clear();
        return false;
    }
    return true;
}

void CAtomicFileWriter::Commit()
{
    m_file.Flush();
    m_file.Close();
    if (::rename(path::NativePath(m_strTemp).c_str(), path::NativePath(m_strTarget).c_str()) != 0)
        throw CFileException(CFileException::renameFailed, m_strTarget, errno);
    m_bCommitted = true;
    m_strTemp.clear();
    // Make the rename itself durable.
    const std::string folder = path::Folder(m_strTarget);
    const int dirFd = ::open(path::NativePath(folder.empty() ? "." : folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void CAtomicFileWriter::Discard()
{
    if (m_file.IsOpen()) {
        try {
            m_file.Close();
        } catch (const CFileException&) {
        }
    }
    if (!m_strTemp.empty()) {
        ::unlink(path::NativePath(m_strTemp).c_str());
        m_strTemp.clear();
    }
}

bool WriteFileAtomically(const std::string& sjisPath, const std::string& bytes, unsigned newFilePermissions)
{
    CAtomicFileWriter writer(sjisPath, newFilePermissions);
    if (!writer.Open())
        return false;
    writer.Write(bytes);
    writer.Commit();
    return true;
}
