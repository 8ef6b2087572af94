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

    // With a trailing separator.
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + name; }

    // `name` is relative, with slashes; missing folders on the way are made.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
    bool m_bProgramFolder;
};
