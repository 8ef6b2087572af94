#pragma once
// Runs a program as a process, as a shell script would, and keeps what it
// said.

#include <string>
#include <vector>

struct ProcessRun {
    int exitCode = -1; // -1 when the process did not end normally
    std::string out;
    std::string err;
};

// Runs `program` (a path) with `args`, `input` on its standard input, in the
// C.UTF-8 locale unless `locale` names another. exitCode -1 also when the
// program cannot be started.
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input = {},
                      const std::string& locale = "C.UTF-8");
