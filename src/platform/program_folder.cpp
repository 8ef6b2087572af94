/*
 * Answers where the program's own files live: a folder set through UseProgramFolder wins,
 * otherwise the folder part of the link /proc/self/exe is used and kept in a function-local
 * static.
 */
#include "platform/program_folder.h"

#include "platform/path.h"

#include <climits>
#include <optional>
#include <unistd.h>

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
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the text below is cut by the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::optional<std::string> exe = path::ProgramText(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!exe)
        return {};
    const std::size_t sep = path::LastSeparator(*exe);
    if (sep == std::string::npos)
        return {};
    // The separator stays on: "/opt/v/app" gives "/opt/v/".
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
