// The POSIX backend of the layer's file calls.

#include "platform/native_file.h"

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/path.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace native_file {

// The access mode is chosen by testing modeReadWrite first, then modeWrite, with reading as the
// fallback when neither is set. The create flags are translated after it, and the opened
// descriptor is checked last, because the open call alone does not refuse a folder.
int Open(const std::string& sjisPath, unsigned cfileFlags, unsigned createPermissions)
{
    // Close-on-exec keeps a program started from this process from inheriting the descriptor, and
    // with it any lock taken on the file.
    int oflags = O_CLOEXEC;
    if (cfileFlags & CFile::modeReadWrite)
        oflags |= O_RDWR;
    else if (cfileFlags & CFile::modeWrite)
        oflags |= O_WRONLY;
    else
        oflags |= O_RDONLY;
    if (cfileFlags & CFile::modeCreate) {
        oflags |= O_CREAT;
        // Creating empties an existing file unless modeNoTruncate is given, so modeCreate with
        // modeNoTruncate opens the old content or makes a new file.
        if (!(cfileFlags & CFile::modeNoTruncate))
            oflags |= O_TRUNC;
        if (cfileFlags & CFile::modeExclusive)
            oflags |= O_EXCL;
    }
    const std::string native = path::NativePath(sjisPath);
    int fd;
    do {
        fd = ::open(native.c_str(), oflags, createPermissions);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // POSIX lets a folder be opened for reading, so the type is checked on the descriptor itself,
    // which cannot change to another file in between.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        // Set after the close, which may itself change errno.
        errno = EISDIR;
        return -1;
    }
    return fd;
}

// Repeats only when a signal interrupted the call before any byte arrived. A short read is passed
// on as it is, so a caller that needs all `count` bytes must loop.
long long ReadSome(int fd, void* buffer, std::size_t count)
{
    ssize_t n;
    do {
        n = ::read(fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    return n;
}

// As with ReadSome, a partial write is returned and not continued; the caller has to write the
// rest.
long long WriteSome(int fd, const void* buffer, std::size_t count)
{
    ssize_t n;
    do {
        n = ::write(fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    return n;
}

bool SeekToEnd(int fd)
{
    return ::lseek(fd, 0, SEEK_END) >= 0;
}

// Asks for the file's status, so the read and write position stays where it was.
long long Length(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    return st.st_size;
}

bool Sync(int fd)
{
    return ::fsync(fd) == 0;
}

bool Close(int fd)
{
    // On Linux the descriptor is already released when close reports EINTR. Trying again could
    // close a descriptor another thread has just been given, so the interruption counts as
    // success.
    return ::close(fd) == 0 || errno == EINTR;
}

// The lock belongs to the open file and not to the process, so a second Open of the same file in
// this process is refused too.
bool TryLockExclusive(int fd)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

bool Rewrite(int fd, const std::string& bytes)
{
    if (::ftruncate(fd, 0) != 0)
        return false;
    // Each write names its own offset, so the result does not depend on the descriptor's position,
    // which truncating leaves alone. With 10 bytes of which the first call takes 6, the second
    // writes 4 at offset 6.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes ends in failure as well, since the loop would otherwise never
        // advance.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

unsigned long CurrentProcessId()
{
    return static_cast<unsigned long>(::getpid());
}

bool Exists(const std::string& sjisPath)
{
    // The status is that of a link's target, so a link that points nowhere counts as missing.
    struct stat st {};
    return ::stat(path::NativePath(sjisPath).c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& sjisPath)
{
    struct stat st {};
    return ::stat(path::NativePath(sjisPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& sjisPath)
{
    struct stat st {};
    return ::stat(path::NativePath(sjisPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Remove(const std::string& sjisPath)
{
    // Removes a symbolic link itself, not the file it points to.
    return ::unlink(path::NativePath(sjisPath).c_str()) == 0;
}

bool IsWritableOrMissing(const std::string& sjisPath)
{
    // ENOENT is also the cause when a folder on the way is missing, so such a path gives true.
    return ::access(path::NativePath(sjisPath).c_str(), W_OK) == 0 || errno == ENOENT;
}

// The permissions are settled before the file is made. With `newFilePermissions` 0600, a target of
// 0644 gives 0600, and one of 0755 gives 0711, because execute bits are kept.
std::optional<std::string> CreateTemporaryBeside(const std::string& sjisTarget, unsigned newFilePermissions)
{
    const std::string native = path::NativePath(sjisTarget);
    unsigned permissions = newFilePermissions;
    struct stat st {};
    if (::stat(native.c_str(), &st) == 0) {
        // Kept, but never more readable or writable than the caller allows:
        // a file that holds a password is tightened to its owner.
        permissions = st.st_mode & 07777 & (newFilePermissions | 07111);
    } else {
        // The umask can only be read by setting it, so it is put back at once. It is applied by
        // hand because fchmod ignores it: 0666 under a umask of 022 becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        permissions &= ~mask;
    }
    // mkstemp works on native bytes; the Shift-JIS name of the temporary file
    // is the target's name with the same ASCII suffix.
    std::string pattern = native + ".vitrine-tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    ::fchmod(fd, permissions);
    ::close(fd);
    // The suffix is cut at the native length, since the UTF-8 and Shift-JIS forms of one name can
    // differ in length.
    return sjisTarget + pattern.substr(native.size());
}

int Replace(const std::string& sjisReplacement, const std::string& sjisTarget)
{
    // Both names must be on one file system, which holds for a temporary file made beside its
    // target.
    if (::rename(path::NativePath(sjisReplacement).c_str(), path::NativePath(sjisTarget).c_str()) != 0)
        return errno;
    return 0;
}

int PutInPlaceIfAbsent(const std::string& sjisReplacement, const std::string& sjisTarget)
{
    const std::string from = path::NativePath(sjisReplacement);
    const std::string to = path::NativePath(sjisTarget);
    // A hard link never replaces a file that is there.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // File systems without hard links (FAT on a memory stick): a rename
    // after a last look.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK)
        return errno;
    // Looks at the name itself without following it, so even a link that points nowhere counts as
    // taken.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

namespace {

int OpenFolder(const std::string& sjisFolder)
{
    // An empty folder, as path::Folder returns for a bare file name, means the current one.
    return ::open(path::NativePath(sjisFolder.empty() ? "." : sjisFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

// Does its best and reports nothing: a folder that cannot be opened or flushed is passed over.
void SyncFolder(const std::string& sjisFolder)
{
    const int fd = OpenFolder(sjisFolder);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool FlushFile(const std::string& sjisPath)
{
    const int fd = ::open(path::NativePath(sjisPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    // Saved before the close can overwrite the cause of a failed flush.
    const int error = errno;
    ::close(fd);
    errno = error;
    return flushed;
}

bool FlushFileSystemsOf(const std::vector<std::string>& sjisFolders)
{
#ifdef __linux__
    // Folders on the same device share one flush: three folders on two devices lead to two syncfs
    // calls.
    std::set<dev_t> flushedDevices;
    for (const std::string& folder : sjisFolders) {
        const int fd = OpenFolder(folder);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            // A folder that cannot be opened or examined sends the caller to flushing file by
            // file, even if some devices were flushed already.
            return false;
        }
        if (flushedDevices.insert(st.st_dev).second && ::syncfs(fd) != 0) {
            const int error = errno;
            ::close(fd);
            throw CFileException(CFileException::writeFailed, folder, error);
        }
        ::close(fd);
    }
    return true;
#else
    (void)sjisFolders;
    return false;
#endif
}

std::optional<std::string> ExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the text is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::nullopt;
    return path::ProgramText(std::string_view(buffer, static_cast<std::size_t>(n)));
}

} // namespace native_file
