// The standard streams on Windows.

#include "platform/terminal.h"

#include "platform/file_error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace {

int Descriptor(StandardStream stream)
{
    switch (stream) {
    case StandardStream::input:
        return _fileno(stdin);
    case StandardStream::output:
        return _fileno(stdout);
    case StandardStream::error:
        return _fileno(stderr);
    }
    return -1;
}

} // namespace

bool IsTerminal(StandardStream stream)
{
    return ::_isatty(Descriptor(stream)) != 0;
}

std::string TerminalEncoding()
{
    // The console's own code page; without a console (a pipe), UTF-8.
    switch (::GetConsoleOutputCP()) {
    case 932:
        return "CP932";
    // Both numbers are Windows code pages for EUC-JP.
    case 20932:
    case 51932:
        return "EUC-JP";
    // Also taken for 0, which the call returns when there is no console.
    default:
        return "UTF-8";
    }
}

void WriteStandardStreamsAsBytes()
{
    // Text still buffered was written under the old mode, so it is flushed before the mode
    // changes.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(_fileno(stdout), _O_BINARY);
    ::_setmode(_fileno(stderr), _O_BINARY);
}

void ReportClosedPipesAsWriteErrors()
{
    // A write to a closed pipe fails with an error here already.
}

std::string ReadStandardInput()
{
    const int fd = _fileno(stdin);
    ::_setmode(fd, _O_BINARY);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Binary mode is set before the first read; text mode would drop the CR of each CR LF and
        // stop at a Ctrl-Z byte.
        const int n = ::_read(fd, buffer, sizeof buffer);
        if (n == 0)
            return bytes;
        if (n < 0)
            throw CFileException(CFileException::readFailed, "-", errno);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int count = 0;
    // The array and its strings are one block, released by the single LocalFree below.
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Without the wide form, the narrow arguments are passed on unconverted.
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        // The length leaves out the terminating zero, so the converted size does too and no zero
        // byte ends up inside the string.
        const int length = static_cast<int>(::wcslen(wide[i]));
        // The first call only measures. An empty argument gives n = 0 and stays in the list as an
        // empty string, keeping later arguments in place.
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], length, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(n), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide[i], length, utf8.data(), n, nullptr, nullptr);
        arguments.push_back(std::move(utf8));
    }
    ::LocalFree(wide);
    return arguments;
}
