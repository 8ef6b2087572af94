#include "platform/atomic_file.h"

#include "platform/file_error.h"
#include "platform/native_file.h"
#include "platform/path.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// What the temporary file's name adds to the target's: six letters and digits
// after the mark (native_file::CreateTemporaryBeside makes it).
constexpr std::string_view kTempMark = ".tmp-";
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

// Removes the temporary files of earlier writers of `sjisTarget`: a save that
// was killed part-way never got to remove its own.
void RemoveLeftoversOf(const std::string& sjisTarget)
{
    const std::string folder = path::Folder(sjisTarget);
    const std::string targetName = path::FileName(sjisTarget);
    std::error_code ec;
    std::filesystem::directory_iterator it(std::filesystem::path(path::NativePath(folder.empty() ? "." : folder)), ec);
    std::vector<std::string> leftovers;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::optional<std::string> name = path::ProgramText(it->path().filename().string());
        if (name && IsTempNameOf(*name, targetName))
            leftovers.push_back(*name);
    }
    for (const std::string& name : leftovers)
        native_file::Remove(folder.empty() ? name : path::Join(folder, name));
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
    if (const int error = native_file::ReplaceDurably(m_strTemp, m_strTarget); error != 0)
        throw CFileException(CFileException::renameFailed, m_strTarget, error);
    m_bCommitted = true;
    m_strTemp.clear();
    RemoveLeftoversOf(m_strTarget);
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
