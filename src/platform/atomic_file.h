#pragma once
// Replacing a file that holds the user's data without ever leaving it half
// written: the new content goes to a temporary file in the same folder, which
// is flushed and then renamed over the old file. Until Commit succeeds the old
// file stays as it was; an abandoned writer removes its temporary file.
//
// The temporary file is named after the target: "product.dat" is written as
// "product.dat.vitrine-tmp-" and six letters or digits. A writer killed part-way
// leaves such a file behind; the next successful Commit for the same target
// removes them.

#include "platform/file.h"

#include <memory>
#include <string>
#include <vector>

class CAtomicFileWriter {
public:
    // A new file gets `newFilePermissions` (before the umask); an existing
    // file's permissions are kept, less any read or write bit that
    // `newFilePermissions` leaves out. A target that is a symbolic link is
    // written where the link points, and stays a link.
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

    // Like Commit, but the new file is put in place only when no file of the
    // target's name exists; false, the temporary file removed, when one does.
    bool CommitIfAbsent();

    // The two halves of Commit for a writer in a CAtomicFileBatch: closes the
    // temporary file without flushing it, and later, once the batch has
    // flushed it, renames it over the target without flushing the folder.
    void CloseUnflushed();
    void PutInPlace();

    const std::string& GetTargetPath() const { return m_strTarget; }
    const std::string& GetTemporaryPath() const { return m_strTemp; }

private:
    void Discard();

    std::string m_strTarget;
    std::string m_strTemp;
    unsigned m_nNewFilePermissions;
    CFile m_file;
    bool m_bCommitted = false;
};

// Replaces many files, each atomically, with a few barriers for all of them
// instead of two for each: every new content goes to its temporary file,
// Commit flushes them all together, renames each over its target and then
// flushes every folder once. Whatever happens, each target holds either its
// whole old or its whole new content; files not yet committed when the batch
// ends keep their old content.
class CAtomicFileBatch {
public:
    CAtomicFileBatch() = default;
    ~CAtomicFileBatch();
    CAtomicFileBatch(const CAtomicFileBatch&) = delete;
    CAtomicFileBatch& operator=(const CAtomicFileBatch&) = delete;

    // Writes the new content of `sjisPath` to its temporary file. Throws
    // CFileException when it cannot be created or written; the file already
    // added stay in the batch.
    void Add(const std::string& sjisPath, const std::string& bytes, unsigned newFilePermissions = 0666);

    // Puts every added file in place, durably. Throws CFileException when a
    // flush or a rename fails; the files renamed before stay in place.
    void Commit();

    bool IsEmpty() const { return m_writers.empty(); }

private:
    std::vector<std::unique_ptr<CAtomicFileWriter>> m_writers;
};

// Writes `bytes` as the whole new content of `sjisPath`, atomically. False
// when the file cannot be created; throws CFileException for a failure after
// that.
bool WriteFileAtomically(const std::string& sjisPath, const std::string& bytes, unsigned newFilePermissions = 0666);

// True when the file name `sjisFileName` (without its folder) has the form
// of the writer's temporary files: a target's name ("page.html"), ".vitrine-tmp-" and
// six letters or digits. Only an interrupted write leaves one behind; it holds
// no file of the user's, and a listing of the user's files leaves it out.
bool IsAtomicWriterLeftover(const std::string& sjisFileName);

// True when `sjisFileName` is such a name for the target file name `sjisTargetName`.
bool IsAtomicWriterLeftoverOf(const std::string& sjisFileName, const std::string& sjisTargetName);
