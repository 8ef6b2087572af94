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

std::string& ChosenFolder()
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
    if (!ChosenFolder().empty())
        return ChosenFolder();
    if (CachedFolder().empty())
        CachedFolder() = ExecutableFolder();
    return CachedFolder();
}

void UseProgramFolder(const std::string& sjisFolder)
{
    ChosenFolder() = sjisFolder.empty() ? std::string() : path::Join(sjisFolder, "");
}

void SetProgramFolderForTesting(const std::string& sjisFolder)
{
    UseProgramFolder(sjisFolder);
}
