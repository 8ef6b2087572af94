// The Windows backend of the layer's file calls: wide-character calls on
// paths converted from Shift-JIS (code page 932), so that names are the same
// whatever the system's own code page is.

#include "platform/native_file.h"

#include "platform/file.h"
#include "platform/wide_text.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <climits>

namespace native_file {
namespace {

std::wstring Wide(const std::string& sjisPath)
{
    return wide_text::FromShiftJis(sjisPath);
}

// The errno value that says the same as a Windows error.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return EIO;
    }
}

bool FailWithLastError()
{
    errno = ErrnoOf(::GetLastError());
    return false;
}

DWORD Attributes(const std::string& sjisPath)
{
    return ::GetFileAttributesW(Wide(sjisPath).c_str());
}

// A name for a temporary file that no other writer of this process or of
// another one picks at the same moment.
std::string TemporarySuffix()
{
    static std::atomic<unsigned> counter{0};
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    unsigned long long mix = static_cast<unsigned long long>(now.QuadPart) * 0x9E3779B97F4A7C15ull;
    mix ^= static_cast<unsigned long long>(::GetCurrentProcessId()) << 32;
    mix ^= counter.fetch_add(1) * 0xBF58476D1CE4E5B9ull;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix = ".vitrine-tmp-";
    for (int i = 0; i < 6; ++i) {
        suffix += kLetters[mix % 36];
        mix /= 36;
    }
    return suffix;
}

} // namespace

int Open(const std::string& sjisPath, unsigned cfileFlags, unsigned createPermissions)
{
    int oflags = _O_BINARY | _O_NOINHERIT;
    if (cfileFlags & CFile::modeReadWrite)
        oflags |= _O_RDWR;
    else if (cfileFlags & CFile::modeWrite)
        oflags |= _O_WRONLY;
    else
        oflags |= _O_RDONLY;
    if (cfileFlags & CFile::modeCreate) {
        oflags |= _O_CREAT;
        if (!(cfileFlags & CFile::modeNoTruncate))
            oflags |= _O_TRUNC;
        if (cfileFlags & CFile::modeExclusive)
            oflags |= _O_EXCL;
    }
    // Windows knows only a read-only attribute.
    const int mode = (createPermissions & 0222) ? (_S_IREAD | _S_IWRITE) : _S_IREAD;
    const int fd = ::_wopen(Wide(sjisPath).c_str(), oflags, mode);
    if (fd < 0) {
        const int cause = errno;
        const DWORD attributes = Attributes(sjisPath);
        errno = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : cause;
        return -1;
    }
    return fd;
}

long long ReadSome(int fd, void* buffer, std::size_t count)
{
    const unsigned chunk = count > (1u << 30) ? (1u << 30) : static_cast<unsigned>(count);
    return ::_read(fd, buffer, chunk);
}

long long WriteSome(int fd, const void* buffer, std::size_t count)
{
    const unsigned chunk = count > (1u << 30) ? (1u << 30) : static_cast<unsigned>(count);
    return ::_write(fd, buffer, chunk);
}

// The lock covers one byte far past any content, so that a program that only
// reads the file (to learn who holds it) is not refused by the lock.
constexpr DWORD kLockOffsetHigh = 0x40000000;

bool TryLockExclusive(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    OVERLAPPED where{};
    where.Offset = 0;
    where.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where))
        return true;
    const DWORD error = ::GetLastError();
    errno = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : ErrnoOf(error);
    return false;
}

bool Rewrite(int fd, const std::string& bytes)
{
    if (::_chsize_s(fd, 0) != 0 || ::_lseeki64(fd, 0, SEEK_SET) < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

unsigned long CurrentProcessId()
{
    return ::GetCurrentProcessId();
}

bool SeekToEnd(int fd)
{
    return ::_lseeki64(fd, 0, SEEK_END) >= 0;
}

long long Length(int fd)
{
    return ::_filelengthi64(fd);
}

bool Sync(int fd)
{
    return ::_commit(fd) == 0;
}

bool Close(int fd)
{
    return ::_close(fd) == 0;
}

bool Exists(const std::string& sjisPath)
{
    return Attributes(sjisPath) != INVALID_FILE_ATTRIBUTES;
}

bool IsRegularFile(const std::string& sjisPath)
{
    const DWORD attributes = Attributes(sjisPath);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT));
}

bool IsFolder(const std::string& sjisPath)
{
    const DWORD attributes = Attributes(sjisPath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Remove(const std::string& sjisPath)
{
    return ::DeleteFileW(Wide(sjisPath).c_str()) || FailWithLastError();
}

bool IsWritableOrMissing(const std::string& sjisPath)
{
    const DWORD attributes = Attributes(sjisPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return true;
        errno = ErrnoOf(error);
        return false;
    }
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
        errno = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : EACCES;
        return false;
    }
    return true;
}

std::optional<std::string> CreateTemporaryBeside(const std::string& sjisTarget, unsigned newFilePermissions)
{
    // The new file takes the target's attributes when it replaces it; a new
    // target is a plain file. Windows has no permission bits to carry over.
    (void)newFilePermissions;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = sjisTarget + TemporarySuffix();
        const HANDLE file =
            ::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return name;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            errno = ErrnoOf(error);
            return std::nullopt;
        }
    }
    errno = EEXIST;
    return std::nullopt;
}

int PutInPlaceIfAbsent(const std::string& sjisReplacement, const std::string& sjisTarget)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target is there.
    if (::MoveFileExW(Wide(sjisReplacement).c_str(), Wide(sjisTarget).c_str(), MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : ErrnoOf(error);
}

int Replace(const std::string& sjisReplacement, const std::string& sjisTarget)
{
    const std::wstring replacement = Wide(sjisReplacement);
    const std::wstring target = Wide(sjisTarget);
    // ReplaceFileW keeps what the target had besides its content: its
    // attributes, security and creation time. A target that is not there yet
    // (or went away meanwhile) is a plain rename, written through.
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (::ReplaceFileW(target.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr)) {
            // The content was flushed before; this flushes the file's new
            // entry with it.
            const HANDLE file =
                ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                ::FlushFileBuffers(file);
                ::CloseHandle(file);
            }
            return 0;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return ErrnoOf(error);
    }
    if (!::MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ErrnoOf(::GetLastError());
    return 0;
}

void SyncFolder(const std::string&)
{
    // A folder's entries are written through with the replacement itself.
}

bool FlushFile(const std::string& sjisPath)
{
    // Flushing takes a handle that may write, whatever the file's attributes.
    const HANDLE file =
        ::CreateFileW(Wide(sjisPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FailWithLastError();
    const bool flushed = ::FlushFileBuffers(file) || FailWithLastError();
    ::CloseHandle(file);
    return flushed;
}

bool FlushFileSystemsOf(const std::vector<std::string>&)
{
    return false;
}

std::optional<std::string> ExecutablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return std::nullopt;
        if (n < buffer.size())
            return wide_text::ToShiftJis(std::wstring_view(buffer.data(), static_cast<std::size_t>(n)));
        if (buffer.size() >= 32768)
            return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace native_file
