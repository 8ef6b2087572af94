#include "platform/atomic_file.h"

#include "platform/file_error.h"
#include "platform/native_file.h"
#include "platform/path.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace {

// What the temporary file's name adds to the target's: six letters and
// digits after the mark (native_file::CreateTemporaryBeside makes it). The
// mark names this program, so that the clean-up takes no file of the user's
// ("index.html.tmp-backup") for one of its own.
constexpr std::string_view kTempMark = ".vitrine-tmp-";
constexpr std::size_t kTempLetters = 6;

bool IsTempLetter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Works on bytes alike in Shift-JIS and native names: the mark is ASCII, and
// none of its bytes can be the second byte of a double-byte character.
bool IsTempNameOf(std::string_view name, std::string_view target)
{
    if (target.empty() || name.size() != target.size() + kTempMark.size() + kTempLetters)
        return false;
    if (name.substr(0, target.size()) != target || name.substr(target.size(), kTempMark.size()) != kTempMark)
        return false;
    for (char c : name.substr(target.size() + kTempMark.size()))
        if (!IsTempLetter(c))
            return false;
    return true;
}

// RemoveLeftoversOf for many targets of one folder, reading the folder once.
void RemoveLeftoversOfAll(const std::string& sjisFolder, const std::vector<std::string>& sjisTargets)
{
    std::unordered_set<std::string> names;
    for (const std::string& target : sjisTargets)
        names.insert(path::FileName(target));
    const std::size_t added = kTempMark.size() + kTempLetters;
    std::error_code ec;
    std::filesystem::directory_iterator it(path::FileSystemPath(sjisFolder.empty() ? "." : sjisFolder), ec);
    std::vector<std::string> leftovers;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::optional<std::string> name = path::ProgramTextOf(it->path().filename());
        if (name && name->size() > added && names.contains(name->substr(0, name->size() - added)) &&
            IsTempNameOf(*name, std::string_view(*name).substr(0, name->size() - added)))
            leftovers.push_back(*name);
    }
    for (const std::string& name : leftovers)
        native_file::Remove(sjisFolder.empty() ? name : path::Join(sjisFolder, name));
}

// Removes the temporary files of earlier writers of `sjisTarget`: a save that
// was killed part-way never got to remove its own.
void RemoveLeftoversOf(const std::string& sjisTarget)
{
    RemoveLeftoversOfAll(path::Folder(sjisTarget), {sjisTarget});
}

} // namespace

bool IsAtomicWriterLeftoverOf(const std::string& sjisFileName, const std::string& sjisTargetName)
{
    return IsTempNameOf(sjisFileName, sjisTargetName);
}

bool IsAtomicWriterLeftover(const std::string& sjisFileName)
{
    const std::size_t added = kTempMark.size() + kTempLetters;
    return sjisFileName.size() > added &&
           IsTempNameOf(sjisFileName, std::string_view(sjisFileName).substr(0, sjisFileName.size() - added));
}

CAtomicFileWriter::CAtomicFileWriter(std::string sjisTargetPath, unsigned newFilePermissions)
    : m_strTarget(path::WritePlaceOf(sjisTargetPath)), m_nNewFilePermissions(newFilePermissions)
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
    if (native_file::IsFolder(m_strTarget))
        return false;
    // The temporary file is the target's name with an ASCII suffix, in the
    // same folder, so that putting it in place is a rename.
    std::optional<std::string> temp = native_file::CreateTemporaryBeside(m_strTarget, m_nNewFilePermissions);
    if (!temp)
        return false;
    m_strTemp = *std::move(temp);
    if (!m_file.Open(m_strTemp, CFile::modeWrite)) {
        native_file::Remove(m_strTemp);
        m_strTemp.clear();
        return false;
    }
    return true;
}

void CAtomicFileWriter::Commit()
{
    m_file.Flush();
    m_file.Close();
    PutInPlace();
    RemoveLeftoversOf(m_strTarget);
    // Make the rename itself durable.
    native_file::SyncFolder(path::Folder(m_strTarget));
}

bool CAtomicFileWriter::CommitIfAbsent()
{
    m_file.Flush();
    m_file.Close();
    const int error = native_file::PutInPlaceIfAbsent(m_strTemp, m_strTarget);
    if (error == EEXIST) {
        Discard();
        return false;
    }
    if (error != 0)
        throw CFileException(CFileException::renameFailed, m_strTarget, error);
    m_bCommitted = true;
    m_strTemp.clear();
    RemoveLeftoversOf(m_strTarget);
    native_file::SyncFolder(path::Folder(m_strTarget));
    return true;
}

void CAtomicFileWriter::CloseUnflushed()
{
    m_file.Close();
}

void CAtomicFileWriter::PutInPlace()
{
    if (const int error = native_file::Replace(m_strTemp, m_strTarget); error != 0)
        throw CFileException(CFileException::renameFailed, m_strTarget, error);
    m_bCommitted = true;
    m_strTemp.clear();
}

namespace {

// Flushes the file at `sjisPath` to the disk.
void FlushFile(const std::string& sjisPath)
{
    if (!native_file::FlushFile(sjisPath))
        throw CFileException(CFileException::writeFailed, sjisPath, errno);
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
    std::vector<std::string> folderNames;
    for (const auto& entry : folders)
        folderNames.push_back(entry.first);
    const bool flushed = native_file::FlushFileSystemsOf(folderNames);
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
        native_file::SyncFolder(folder);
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
        native_file::Remove(m_strTemp);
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
