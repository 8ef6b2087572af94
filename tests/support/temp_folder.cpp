/*
 * Gives a test a directory of its own under the system's temporary path, with helpers that write
 * and read files by relative name. On request the constructor also registers it as the program
 * folder. The destructor then sets that to the empty string, not to an earlier value, so such
 * objects should not overlap.
 */
#include "support/temp_folder.h"

#include "platform/file.h"
#include "platform/path.h"
#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

TempFolder::TempFolder(bool asProgramFolder) : m_bProgramFolder(asProgramFolder)
{
    // A new folder of a name no other test has at the moment (a portable
    // mkdtemp).
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; m_path.empty(); ++attempt) {
        if (attempt == 100)
            throw std::runtime_error("cannot make a temporary folder in " + temp.string());
        const std::filesystem::path candidate = temp / ("vitrine-test-" + std::to_string(random()));
        std::error_code ec;
        // An existing directory makes this return false, as an error does; m_path then stays empty
        // and the loop draws another name, up to 100 times.
        if (std::filesystem::create_directory(candidate, ec))
            m_path = candidate.string() + path::kSeparator;
    }
    if (m_bProgramFolder)
        SetProgramFolderForTesting(m_path);
}

TempFolder::~TempFolder()
{
    if (m_bProgramFolder)
        SetProgramFolderForTesting("");
    std::error_code ec;
    // A test may have taken rights away from the folder itself; the owner needs them back to list
    // and empty it. The error code keeps a failure here from throwing out of the destructor.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    // The name is UTF-8, as the test's source text is.
    const std::filesystem::path file =
        std::filesystem::path(m_path) / std::filesystem::path(std::u8string(name.begin(), name.end()));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + m_path + name);
}

std::string TempFolder::File(const std::string& name) const
{
    return m_path + path::ToPlatformSeparators(name);
}

std::string TempFolder::Read(const std::string& name) const
{
    return ReadWholeFile(File(name));
}
