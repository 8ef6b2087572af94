#include "support/process_run.h"

// The programs these tests run are the build machine's; a Windows build of
// the tests does not start them.
ProcessRun RunProcess(const std::string&, const std::vector<std::string>&, const std::string&, const std::string&)
{
    return ProcessRun{};
}
