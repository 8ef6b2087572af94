#include "platform/program_folder.h"

#include "platform/native_file.h"
#include "platform/path.h"

#include <optional>

namespace {

std::string& CachedFolder()
{
    static std::string folder;
    return folder;
}

std::string& TestFolder()
{
    static std::string folder;
    return folder;
}

std::string ExecutableFolder()
{
    const std::optional<std::string> exe = native_file::ExecutablePath();
    if (!exe)
        return {};
    const std::size_t sep = path::LastSeparator(*exe);
    if (sep == std::string::npos)
        return {};
    return exe->substr(0, sep + 1);
}

} // namespace

std::string GetProgramFolder()
{
    if (!TestFolder().empty())
        return TestFolder();
    if (CachedFolder().empty())
        CachedFolder() = ExecutableFolder();
    return CachedFolder();
}

void SetProgramFolderForTesting(const std::string& sjisFolder)
{
    TestFolder() = sjisFolder.empty() ? std::string() : path::Join(sjisFolder, "");
}
