#pragma once
// Replacing a file that holds the user's data without ever leaving it half
// written: the new content goes to a temporary file in the same folder, which
// is flushed and then renamed over the old file. Until Commit succeeds the old
// file stays as it was; an abandoned writer removes its temporary file.
//
// The temporary file is named after the target: "product.dat" is written as
// "product.dat.tmp-" and six letters or digits. A writer killed part-way
// leaves such a file behind; the next successful Commit for the same target
// removes them.

#include "platform/file.h"

#include <string>

class CAtomicFileWriter {
public:
    // A new file gets `newFilePermissions` (before the umask); an existing
    // file's permissions are kept.
    explicit CAtomicFileWriter(std::string sjisTargetPath, unsigned newFilePermissions = 0666);
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // Creates the temporary file; false when that is not possible.
    bool Open();

    // The temporary file; writes throw CFileException.
    CFile& File() { return m_file; }
    void Write(const std::string& bytes) { m_file.Write(bytes); }

    // Flushes, then puts the new content in place and removes what earlier
    // writers of the same target left behind; throws CFileException when
    // putting it in place fails, in which case the old file is untouched.
    void Commit();

    const std::string& GetTargetPath() const { return m_strTarget; }

private:
    void Discard();

    std::string m_strTarget;
    std::string m_strTemp;
    unsigned m_nNewFilePermissions;
    CFile m_file;
    bool m_bCommitted = false;
};

// Writes `bytes` as the whole new content of `sjisPath`, atomically. False
// when the file cannot be created; throws CFileException for a failure after
// that.
bool WriteFileAtomically(const std::string& sjisPath, const std::string& bytes,
                         unsigned newFilePermissions = 0666);

// True when the file name `sjisFileName` (without its folder) has the form
// of the writer's temporary files: a target's name ("page.html"), ".tmp-" and
// six letters or digits. Only an interrupted write leaves one behind; it holds
// no file of the user's, and a listing of the user's files leaves it out.
bool IsAtomicWriterLeftover(const std::string& sjisFileName);

// True when `sjisFileName` is such a name for the target file name `sjisTargetName`.
bool IsAtomicWriterLeftoverOf(const std::string& sjisFileName, const std::string& sjisTargetName);
