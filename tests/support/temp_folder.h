#pragma once
// A fresh folder for one test, removed afterwards; optionally made the
// program folder for the test's duration.

#include <string>

class TempFolder {
public:
    explicit TempFolder(bool asProgramFolder = true);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // With a trailing separator, this platform's.
    const std::string& Path() const { return m_path; }
    // The path of `name`, written relative with slashes, in this platform's
    // separators ("img/a.jpg" is "img\a.jpg" below the folder on Windows).
    std::string File(const std::string& name) const;

    // `name` is relative, with slashes; missing folders on the way are made.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
    bool m_bProgramFolder;
};
