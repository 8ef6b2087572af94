#pragma once
// The operating system's side of the file calls of this layer, one backend
// per platform (native_file_posix.cpp, native_file_win32.cpp). Only the
// layer's own sources include this header. Paths are Shift-JIS; a failure
// leaves its cause in errno.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace native_file {

// Opens with the flags of CFile; a descriptor, or -1. A folder is refused
// with EISDIR.
int Open(const std::string& sjisPath, unsigned cfileFlags, unsigned createPermissions);
// Some bytes, at most `count`: 0 at the end of the file, -1 on failure.
long long ReadSome(int fd, void* buffer, std::size_t count);
long long WriteSome(int fd, const void* buffer, std::size_t count);
bool SeekToEnd(int fd);
// The length of the open file, or -1.
long long Length(int fd);
// Flushes the file's content to the disk.
bool Sync(int fd);
bool Close(int fd);
// The exclusive lock of an open file, taken without waiting: false (errno
// EWOULDBLOCK) when another open file holds it. Closing the file or ending
// the process, also by a crash, releases it.
bool TryLockExclusive(int fd);
// Cuts the open file to length 0 and writes `bytes` at its start.
bool Rewrite(int fd, const std::string& bytes);
// The running process's number, as the system shows it.
unsigned long CurrentProcessId();

bool Exists(const std::string& sjisPath);
bool IsRegularFile(const std::string& sjisPath);
bool IsFolder(const std::string& sjisPath);
bool Remove(const std::string& sjisPath);
// True when the file may be written or does not exist.
bool IsWritableOrMissing(const std::string& sjisPath);

// Creates an empty file beside `sjisTarget` under a new name (the target's,
// ".vitrine-tmp-" and six letters or digits) and returns that name. It gets the
// target's permissions without the read and write bits that
// `newFilePermissions` leaves out, or `newFilePermissions` (before the umask)
// when there is no target yet.
std::optional<std::string> CreateTemporaryBeside(const std::string& sjisTarget, unsigned newFilePermissions);
// Puts `sjisReplacement` in the place of `sjisTarget` in one step; 0, or the
// errno of the failure, the target then untouched.
int Replace(const std::string& sjisReplacement, const std::string& sjisTarget);
// Puts `sjisReplacement` in the place of `sjisTarget` only when no file of
// that name exists; 0, EEXIST when one does (the replacement then stays
// where it is), or the errno of another failure.
int PutInPlaceIfAbsent(const std::string& sjisReplacement, const std::string& sjisTarget);
// Makes the replacements in a folder durable, where the platform needs that
// done apart from the files.
void SyncFolder(const std::string& sjisFolder);
// Flushes a closed file's content to the disk; false (errno set) when it
// cannot.
bool FlushFile(const std::string& sjisPath);
// Flushes every file system holding one of the folders, once each; false when
// the platform cannot (the caller then flushes file by file). Throws
// CFileException for a flush that fails.
bool FlushFileSystemsOf(const std::vector<std::string>& sjisFolders);

// The full path of the running executable; nothing when it cannot be found
// or written in Shift-JIS.
std::optional<std::string> ExecutablePath();

} // namespace native_file
