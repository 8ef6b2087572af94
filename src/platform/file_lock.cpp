#include "platform/file_lock.h"

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "text/encoding.h"

#include <cerrno>
#include <optional>
#include <thread>

namespace {

// What a holder writes into the lock file: its program's file name and its
// process number.
std::string ThisProgram()
{
    const std::optional<std::string> exe = native_file::ExecutablePath();
    std::string name = exe ? path::FileName(*exe) : std::string("?");
    return name + Sjis(" (プロセス番号 ") + std::to_string(native_file::CurrentProcessId()) + ")";
}

std::string HolderNamedIn(const std::string& sjisLockPath)
{
    try {
        std::string text = ReadWholeFile(sjisLockPath);
        // A holder caught between cutting and writing the file names no one.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    } catch (const CFileException&) {
        return std::string();
    }
}

} // namespace

CFileLock::~CFileLock()
{
    Release();
}

CFileLock::Outcome CFileLock::Acquire(const std::string& sjisTargetPath, std::chrono::milliseconds wait)
{
    Release();
    m_strHolder.clear();
    const std::string lockPath = LockPathOf(sjisTargetPath);
    m_fd = native_file::Open(lockPath, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate, 0666);
    if (m_fd < 0)
        return Outcome::unavailable;

    constexpr std::chrono::milliseconds kPoll{20};
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (!native_file::TryLockExclusive(m_fd)) {
        if (errno != EWOULDBLOCK && errno != EAGAIN) {
            Release();
            return Outcome::unavailable;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            m_strHolder = HolderNamedIn(lockPath);
            Release();
            return Outcome::heldByOther;
        }
        std::this_thread::sleep_for(kPoll);
    }
    m_bHeld = true;
    // Naming the holder is a courtesy to the one left waiting; the lock holds
    // without it.
    native_file::Rewrite(m_fd, ThisProgram() + "\n");
    return Outcome::locked;
}

void CFileLock::Release()
{
    if (m_fd < 0)
        return;
    // The name stays in the file: removing the file would let a waiter lock
    // a file that a third program then replaces. The next holder rewrites it.
    native_file::Close(m_fd);
    m_fd = -1;
    m_bHeld = false;
}
