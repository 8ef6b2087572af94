/*
 * Answers questions about the standard streams and reads input with plain POSIX calls, below the C
 * library's buffers. TerminalEncoding changes the process's character locale as a side effect.
 */
#include "platform/terminal.h"

#include "platform/file_error.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <langinfo.h>
#include <unistd.h>

namespace {

int Descriptor(StandardStream stream)
{
    switch (stream) {
    case StandardStream::input:
        return STDIN_FILENO;
    case StandardStream::output:
        return STDOUT_FILENO;
    case StandardStream::error:
        return STDERR_FILENO;
    }
    return -1;
}

} // namespace

bool IsTerminal(StandardStream stream)
{
    return ::isatty(Descriptor(stream)) == 1;
}

std::string TerminalEncoding()
{
    // Only the character type: numbers and times keep the C library's forms,
    // which the log's time stamp relies on.
    std::setlocale(LC_CTYPE, "");
    // Read after setlocale, since nl_langinfo describes the locale in force; copied because later
    // locale calls may overwrite its buffer.
    const std::string codeset = ::nl_langinfo(CODESET);
    // These are names for plain ASCII, which UTF-8 contains.
    if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII")
        return "UTF-8";
    if (codeset == "SHIFT_JIS" || codeset == "SJIS" || codeset == "CP932" || codeset == "WINDOWS-31J")
        return "CP932";
    return codeset;
}

void WriteStandardStreamsAsBytes()
{
    // POSIX streams write bytes as they are.
}

void ReportClosedPipesAsWriteErrors()
{
    // With the signal ignored, write returns -1 with errno EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

std::string ReadStandardInput()
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // A pipe or terminal may return fewer bytes than asked, so only 0 means the end.
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0)
            return bytes;
        if (n < 0) {
            // A signal arrived before any byte was read; nothing is lost by asking again.
            if (errno == EINTR)
                continue;
            throw CFileException(CFileException::readFailed, "-", errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
