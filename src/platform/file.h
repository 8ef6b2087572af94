#pragma once
// A binary file of the layer, in the manner of a framework file class: Open
// reports failure by its result, every later operation throws CFileException.
// Paths are Shift-JIS text (see path.h).

#include "platform/file_error.h"

#include <cstddef>
#include <string>

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,     // create the file; an existing one is cut to length 0
        modeNoTruncate = 0x2000, // with modeCreate: keep an existing file's content
        modeExclusive = 0x4000,  // with modeCreate: fail (errno EEXIST) when the file exists
    };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Files created here get `createPermissions` (before the umask).
    bool Open(const std::string& sjisPath, unsigned flags, unsigned createPermissions = 0666);
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& GetFilePath() const { return m_strPath; }

    // Reads up to `count` bytes; fewer only at the end of the file.
    std::size_t Read(void* buffer, std::size_t count);
    void Write(const void* buffer, std::size_t count);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    void SeekToEnd();
    // The length of the file in bytes.
    std::size_t GetLength() const;
    // Flushes to the disk.
    void Flush();
    void Close();

    // The whole rest of the file.
    std::string ReadAll();

private:
    // An operation on a file that is not open: after a failed Open, the open's
    // own cause.
    [[noreturn]] void ThrowNotOpen(CFileException::Cause cause) const;

    int m_fd = -1;
    std::string m_strPath;
    int m_nOpenError = 0;
};

// The whole content of a file; throws CFileException when it cannot be opened
// or read.
std::string ReadWholeFile(const std::string& sjisPath);

// True when a file or folder of that name exists.
bool PathExists(const std::string& sjisPath);

// True when a file, not a folder, of that name exists.
bool IsRegularFile(const std::string& sjisPath);

// True when a folder of that name exists.
bool IsFolder(const std::string& sjisPath);

// False, with errno telling why, when the file exists and may not be written
// (a file the user made read-only); true when it may, or when there is none.
bool IsWritableOrMissing(const std::string& sjisPath);

// Removes the file; false, with errno telling why, when it cannot be removed.
bool RemoveFile(const std::string& sjisPath);
