#include "support/temp_folder.h"

#include "platform/file.h"
#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TempFolder::TempFolder(bool asProgramFolder) : m_bProgramFolder(asProgramFolder)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vitrine-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern + "/";
    if (m_bProgramFolder)
        SetProgramFolderForTesting(m_path);
}

TempFolder::~TempFolder()
{
    if (m_bProgramFolder)
        SetProgramFolderForTesting("");
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::filesystem::create_directories(std::filesystem::path(m_path + name).parent_path());
    std::ofstream out(m_path + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + m_path + name);
}

std::string TempFolder::Read(const std::string& name) const
{
    return ReadWholeFile(m_path + name);
}
