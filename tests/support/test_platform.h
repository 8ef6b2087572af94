#pragma once
// What tests of refused and replaced files need to know of, or do to, the
// platform's files; a backend per platform (test_platform_posix.cpp,
// test_platform_win32.cpp).

#include <cstddef>
#include <functional>
#include <string>

// True when files carry POSIX permission bits (owner, group, others);
// Windows has a read-only mark only.
bool FilesHavePermissionBits();

// The line end of the platform's own text files: CR LF on Windows.
const char* PlatformLineEnd();

// `text` with every line feed made the platform's line end.
std::string WithPlatformLineEnds(const std::string& text);

// Sets an environment variable of this process, replacing its value.
void SetEnvironment(const std::string& name, const std::string& value);

// True when a file that this process may not write (or read) is refused to it:
// not for the superuser, who may do anything.
bool PermissionsBindThisProcess();

// Makes a named pipe (a FIFO) at `path`; false when it cannot, or when the
// platform has no such files (FifosExist).
bool MakeFifo(const std::string& path);
bool FifosExist();

// Runs `work` in a child process that then ends at once, as if killed: no
// destructor runs. False where processes cannot be forked (Windows).
bool RunInKilledChild(const std::function<void()>& work);

// A file at `path` that the listing of its folder shows but that cannot be
// opened for reading while the object lives. On Windows this process holds it
// open without sharing it. On POSIX a new one is a link to nowhere, and a file
// already there loses its read permission until the object goes, which binds
// no superuser (Holds() says). A file already there keeps its contents.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // False when this process can read the file all the same.
    bool Holds() const { return m_bHolds; }

private:
    std::string m_path;
    void* m_pHandle = nullptr;
    unsigned m_nSavedMode = 0;
    bool m_bHolds = true;
};

// What tells files apart on their volume (the inode number): a file written
// anew under the same name has another one.
unsigned long long FileIdOf(const std::string& path);

// Makes writes of this process fail once a file passes a size, as on a full
// disk, until the object goes. Not every platform can: Active() says.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return m_bActive; }

private:
    bool m_bActive = false;
    unsigned long long m_nSaved = 0;
};
