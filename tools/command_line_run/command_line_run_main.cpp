// command_line_run <file>
//
// Starts a program with exactly the command line held in <file> (UTF-8, one
// line; a line end is dropped), waits for it and ends with its exit code:
// the way to give a Windows program a command line that no quoting of
// separate arguments would produce, such as an installer's
// TARGETDIR="C:\folder with blanks\plugins\Lumora". Ends with 120 when the
// file cannot be read and 121 when the program cannot be started.

#include <windows.h>

#include <string>

#include "win32_support/utf8_file.h"

using win32_support::FromUtf8;
using win32_support::ReadWhole;

int wmain(int argc, wchar_t** argv)
{
    std::string line;
    if (argc != 2 || !ReadWhole(argv[1], line))
        return 120;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::wstring command = FromUtf8(line);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 121;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
