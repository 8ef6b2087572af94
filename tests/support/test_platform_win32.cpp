#include "support/test_platform.h"

#include <windows.h>

#include <filesystem>

bool FilesHavePermissionBits()
{
    return false;
}

bool PermissionsBindThisProcess()
{
    // The read-only mark holds for every user.
    return true;
}

bool MakeFifo(const std::string&)
{
    return false;
}

bool FifosExist()
{
    return false;
}

unsigned long long FileIdOf(const std::string& path)
{
    // Test paths are ASCII: the narrow path of the C library is enough.
    const HANDLE file = ::CreateFileW(std::filesystem::path(path).wstring().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// Windows has no size limit per process; the tests that need one skip.
FileSizeLimit::FileSizeLimit(std::size_t) {}

FileSizeLimit::~FileSizeLimit() = default;
