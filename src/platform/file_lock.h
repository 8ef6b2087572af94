#pragma once
// An exclusive lock that one program at a time holds on a file of the
// user's, so that one program's read-change-write of it is never mixed with
// another's. The lock is taken on a companion file, the target's name with
// ".lock" added: the target itself is replaced by renaming, which a lock on
// it would not outlive. The companion also names its holder, so that the
// program left waiting can tell the user which one to close. The system
// releases the lock when the holder closes it or ends, a crash included.

#include <chrono>
#include <string>

class CFileLock {
public:
    // How long a second writer waits for the holder before giving up: long
    // enough for the save of a large catalogue on a slow or busy disk, and for
    // a writer that takes the lock again and again (waiters only poll), short
    // enough that a user is not left wondering.
    static constexpr std::chrono::milliseconds kDefaultWait{10000};

    enum class Outcome {
        locked,      // this object holds the lock
        heldByOther, // another program kept it for the whole wait; GetHolder names it
        unavailable, // no lock file could be made (a read-only folder): no other writer can succeed there either
    };

    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Takes the lock of `sjisTargetPath`, waiting up to `wait` for a holder
    // to let it go.
    Outcome Acquire(const std::string& sjisTargetPath, std::chrono::milliseconds wait = kDefaultWait);
    void Release();
    bool IsHeld() const { return m_fd >= 0 && m_bHeld; }

    // The program that held the lock when Acquire gave up ("vitrine-cli
    // (プロセス番号 4242)"); empty when it did not say.
    const std::string& GetHolder() const { return m_strHolder; }

    // The lock file of a target.
    static std::string LockPathOf(const std::string& sjisTargetPath) { return sjisTargetPath + ".lock"; }

private:
    int m_fd = -1;
    bool m_bHeld = false;
    std::string m_strHolder;
};
