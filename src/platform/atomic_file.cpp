#include "platform/atomic_file.h"

#include "platform/file_error.h"
#include "platform/native_file.h"

#include <optional>
#include <string_view>

namespace {

// A temporary file's name is the target's, this suffix and six letters or
// digits (native_file::CreateTemporaryBeside makes it).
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
