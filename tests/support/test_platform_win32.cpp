/*
 * Implements the platform helpers with Win32 calls, and answers false for permission bits, FIFOs
 * and killed children. UnreadableFile relies on one exclusive handle kept open for its lifetime.
 * FileSizeLimit changes nothing, so Active() stays false.
 */
#include "support/test_platform.h"

#include <windows.h>

#include <cstdlib>

#include <filesystem>
#include <stdexcept>

bool FilesHavePermissionBits()
{
    return false;
}

const char* PlatformLineEnd()
{
    return "\r\n";
}

bool PermissionsBindThisProcess()
{
    // The read-only mark holds for every user of Windows; under Wine run by
    // the superuser it does not, so it is tried once.
    static const bool binds = [] {
        wchar_t folder[MAX_PATH];
        wchar_t file[MAX_PATH];
        // GetTempFileNameW creates the file when its number argument is 0, so the open below finds
        // it. Without a file to try, the usual Windows behaviour is assumed.
        if (!::GetTempPathW(MAX_PATH, folder) || !::GetTempFileNameW(folder, L"ro", 0, file))
            return true;
        ::SetFileAttributesW(file, FILE_ATTRIBUTE_READONLY);
        const HANDLE handle =
            ::CreateFileW(file, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool refused = handle == INVALID_HANDLE_VALUE;
        // The handle shares nothing, so it must be closed before the deletion. The read-only mark
        // is cleared first too, because Windows refuses to delete a file that has it.
        if (!refused)
            ::CloseHandle(handle);
        ::SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(file);
        return refused;
    }();
    return binds;
}

bool MakeFifo(const std::string&)
{
    return false;
}

bool FifosExist()
{
    return false;
}

bool RunInKilledChild(const std::function<void()>&)
{
    return false;
}

UnreadableFile::UnreadableFile(const std::string& path)
    : m_pHandle(::CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
{
    // A constructor that throws runs no destructor, so the invalid handle is never passed to
    // CloseHandle.
    if (m_pHandle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot make " + path);
}

UnreadableFile::~UnreadableFile()
{
    ::CloseHandle(m_pHandle);
}

unsigned long long FileIdOf(const std::string& path)
{
    // An access of 0 asks for attributes only, which works even while another handle holds the
    // file without sharing.
    const HANDLE file = ::CreateFileW(std::filesystem::path(path).wstring().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    // Joins the two halves of the index: high 1 and low 2 give 0x100000002.
    return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// Windows has no size limit per process; the tests that need one skip.
FileSizeLimit::FileSizeLimit(std::size_t)
{
}

FileSizeLimit::~FileSizeLimit() = default;

void SetEnvironment(const std::string& name, const std::string& value)
{
    ::_putenv_s(name.c_str(), value.c_str());
}
