#pragma once
// vitrine-cli of this build, and the Python that reads its files.

#include "support/process_run.h"

#include <string>
#include <vector>

inline ProcessRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
                         const std::string& locale = "C.UTF-8")
{
    return RunProcess(VITRINE_CLI_PATH, args, input, locale);
}

// The Python interpreter the build found.
inline std::string PythonProgram()
{
    return VITRINE_PYTHON;
}
