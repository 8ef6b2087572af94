#include "platform/atomic_file.h"

#include "platform/file_error.h"
#include "platform/path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <string_view>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

// What the temporary file's name adds to the target's: mkstemp replaces the
// six X by letters and digits.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kTempLetters = "XXXXXX";

bool IsTempLetter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Works on bytes alike in Shift-JIS and native names: the mark is ASCII, and
// none of its bytes can be the second byte of a double-byte character.
bool IsTempNameOf(std::string_view name, std::string_view target)
{
    if (target.empty() || name.size() != target.size() + kTempMark.size() + kTempLetters.size())
        return false;
    if (name.substr(0, target.size()) != target || name.substr(target.size(), kTempMark.size()) != kTempMark)
        return false;
    for (char c : name.substr(target.size() + kTempMark.size()))
        if (!IsTempLetter(c))
            return false;
    return true;
}

// Removes the temporary files of earlier writers of `sjisTarget`: a save that
// was killed part-way never got to remove its own.
void RemoveLeftoversOf(const std::string& sjisTarget)
{
    const std::string folder = path::Folder(sjisTarget);
    const std::string nativeFolder = path::NativePath(folder.empty() ? "." : folder);
    const std::string nativeName = path::NativePath(path::FileName(sjisTarget));
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (!dir)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTempNameOf(entry->d_name, nativeName))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers)
        ::unlink((nativeFolder + "/" + name).c_str());
}

// RemoveLeftoversOf for many targets of one folder, reading the folder once.
void RemoveLeftoversOfAll(const std::string& sjisFolder, const std::vector<std::string>& sjisTargets)
{
    const std::string nativeFolder = path::NativePath(sjisFolder.empty() ? "." : sjisFolder);
    std::unordered_set<std::string> names;
    for (const std::string& target : sjisTargets)
        names.insert(path::NativePath(path::FileName(target)));
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (!dir)
        return;
    const std::size_t added = kTempMark.size() + kTempLetters.size();
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() > added && names.contains(std::string(name.substr(0, name.size() - added))) &&
            IsTempNameOf(name, name.substr(0, name.size() - added)))
            leftovers.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers)
        ::unlink((nativeFolder + "/" + name).c_str());
}

} // namespace

bool IsAtomicWriterLeftoverOf(const std::string& sjisFileName, const std::string& sjisTargetName)
{
    return IsTempNameOf(sjisFileName, sjisTargetName);
}

bool IsAtomicWriterLeftover(const std::string& sjisFileName)
{
    const std::size_t added = kTempMark.size() + kTempLetters.size();
    return sjisFileName.size() > added &&
           IsTempNameOf(sjisFileName, std::string_view(sjisFileName).substr(0, sjisFileName.size() - added));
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
    std::string pattern = native + std::string(kTempMark) + std::string(kTempLetters);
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
    RemoveLeftoversOf(m_strTarget);
    // Make the rename itself durable.
    const std::string folder = path::Folder(m_strTarget);
    const int dirFd = ::open(path::NativePath(folder.empty() ? "." : folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void CAtomicFileWriter::CloseUnflushed()
{
    m_file.Close();
}

void CAtomicFileWriter::PutInPlace()
{
    if (::rename(path::NativePath(m_strTemp).c_str(), path::NativePath(m_strTarget).c_str()) != 0)
        throw CFileException(CFileException::renameFailed, m_strTarget, errno);
    m_bCommitted = true;
    m_strTemp.clear();
}

namespace {

int OpenFolder(const std::string& sjisFolder)
{
    return ::open(path::NativePath(sjisFolder.empty() ? "." : sjisFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Flushes the file at `sjisPath` to the disk.
void FlushFile(const std::string& sjisPath)
{
    CFile file;
    if (!file.Open(sjisPath, CFile::modeRead))
        throw CFileException(CFileException::writeFailed, sjisPath, errno);
    file.Flush();
    file.Close();
}

} // namespace

CAtomicFileBatch::~CAtomicFileBatch() = default;

void CAtomicFileBatch::Add(const std::string& sjisPath, const std::string& bytes, unsigned newFilePermissions)
{
    auto writer = std::make_unique<CAtomicFileWriter>(sjisPath, newFilePermissions);
    if (!writer->Open())
        throw CFileException(CFileException::writeFailed, sjisPath, errno);
    writer->Write(bytes);
    writer->CloseUnflushed();
    m_writers.push_back(std::move(writer));
}

void CAtomicFileBatch::Commit()
{
    // The folders of the new files, with the targets in each.
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& writer : m_writers)
        folders[path::Folder(writer->GetTargetPath())].push_back(writer->GetTargetPath());

    // One flush of each file system holding the new contents instead of one
    // per file; where that is not available, the files one after the other.
    bool flushed = false;
#ifdef __linux__
    flushed = true;
    std::set<dev_t> flushedDevices;
    for (const auto& [folder, targets] : folders) {
        const int fd = OpenFolder(folder);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            flushed = false;
            break;
        }
        if (flushedDevices.insert(st.st_dev).second && ::syncfs(fd) != 0) {
            const int error = errno;
            ::close(fd);
            throw CFileException(CFileException::writeFailed, folder, error);
        }
        ::close(fd);
    }
#endif
    if (!flushed) {
        for (const auto& writer : m_writers)
            FlushFile(writer->GetTemporaryPath());
    }
    // Only now that every new content is on the disk may a name point at it.
    std::vector<std::unique_ptr<CAtomicFileWriter>> writers = std::move(m_writers);
    m_writers.clear();
    for (auto& writer : writers)
        writer->PutInPlace();
    for (const auto& [folder, targets] : folders) {
        // A good save also removes what killed saves of the same files left.
        RemoveLeftoversOfAll(folder, targets);
        const int fd = OpenFolder(folder);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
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
