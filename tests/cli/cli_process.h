#pragma once
// vitrine-cli of this build, and the Python that reads its files.

#include "support/process_run.h"

#include <filesystem>
#include <string>
#include <vector>

// Taken whole before any test changes the current folder: a Windows path
// written from the root ("/work/...") names a folder of the current drive.
inline const std::string kCliProgram = std::filesystem::absolute(VITRINE_CLI_PATH).string();

inline ProcessRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
                         const std::string& locale = "C.UTF-8")
{
    return RunProcess(kCliProgram, args, input, locale);
}

// The Python interpreter the build found.
inline std::string PythonProgram()
{
    return VITRINE_PYTHON;
}
