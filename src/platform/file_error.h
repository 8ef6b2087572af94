#pragma once
// The file error that the layer's file operations raise.
//
// A file operation that fails after its file was opened (a read, a write, a
// seek), or one whose caller cannot go on without it, throws CFileException.
// Nothing in the program's own code catches it: the dialog layer does, ends the
// command that was running, and shows the user Describe() in a message box.

#include <stdexcept>
#include <string>

class CFileException : public std::runtime_error {
public:
    enum Cause { openFailed, readFailed, writeFailed, seekFailed, closeFailed, renameFailed };

    CFileException(Cause cause, std::string sjisPath, int osError);

    Cause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_strFileName; }
    int GetOsError() const { return m_nOsError; }

    // The report shown to the user, in Shift-JIS.
    std::string Describe() const;

private:
    Cause m_cause;
    std::string m_strFileName;
    int m_nOsError;
};
