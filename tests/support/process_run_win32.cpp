#include "support/process_run.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// No test run waits on a program longer than this; a hung one is ended.
constexpr DWORD kWaitLimitMs = 120000;

std::wstring Widen(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// One argument as CommandLineToArgvW (and the C runtime) reads it back:
// quoted when it is empty or holds blanks or quotes; backslashes count only
// before a quote, where they are doubled, and the quote itself is escaped.
std::wstring QuotedArgument(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\'); // before the closing quote
    quoted += L'"';
    return quoted;
}

std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args)
{
    std::wstring line = QuotedArgument(Widen(program));
    for (const std::string& arg : args)
        line += L' ' + QuotedArgument(Widen(arg));
    return line;
}

// What a Windows program takes for the terminal's encoding is its console's
// code page; with no console at all, it writes UTF-8. So a UTF-8 locale (or
// the C locale, which the programs read as UTF-8) is a child without a
// console, and any other shares this process's console, set to the locale's
// page while the child runs.
UINT CodePageOfLocale(const std::string& locale)
{
    std::string codeset = locale.substr(std::min(locale.find('.'), locale.size()));
    codeset = codeset.substr(0, codeset.find('@'));
    std::string name;
    for (const char c : codeset)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty() || name == "utf8")
        return CP_UTF8;
    if (name == "sjis" || name == "shiftjis" || name == "cp932" || name == "windows31j")
        return 932;
    if (name == "eucjp")
        return 20932;
    throw std::invalid_argument("RunProcess: no Windows code page for the locale " + locale);
}

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    HANDLE* Out() { return &m_handle; }
    HANDLE Get() const { return m_handle; }
    void Close()
    {
        if (m_handle && m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    HANDLE m_handle = nullptr;
};

// A pipe whose one end the child inherits (its read end when `childReads`)
// and whose other end stays here.
struct Pipe {
    explicit Pipe(bool childReads)
    {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!::CreatePipe(read.Out(), write.Out(), &inherit, 0))
            throw std::runtime_error("RunProcess: CreatePipe failed");
        ::SetHandleInformation(childReads ? write.Get() : read.Get(), HANDLE_FLAG_INHERIT, 0);
    }

    Handle read;
    Handle write;
};

void ReadAll(HANDLE from, std::string& into)
{
    char buffer[65536];
    DWORD n = 0;
    while (::ReadFile(from, buffer, sizeof buffer, &n, nullptr) && n > 0)
        into.append(buffer, n);
}

void WriteAll(HANDLE to, const std::string& bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1 << 20));
        if (!::WriteFile(to, bytes.data() + at, chunk, &n, nullptr))
            return; // the child closed its input early; what it read is its answer
        at += n;
    }
}

// Shares this process's console, at `codePage`, with the children started
// while the object lives; a process without a console gets one.
class ConsoleCodePage {
public:
    explicit ConsoleCodePage(UINT codePage)
    {
        if (::GetConsoleOutputCP() == 0 && !::AllocConsole())
            throw std::runtime_error("RunProcess: cannot make a console (error " + std::to_string(::GetLastError()) +
                                     ")");
        m_previous = ::GetConsoleOutputCP();
        if (!::SetConsoleOutputCP(codePage))
            throw std::runtime_error("RunProcess: cannot set the console to code page " + std::to_string(codePage) +
                                     " (error " + std::to_string(::GetLastError()) + ")");
    }
    ~ConsoleCodePage() { ::SetConsoleOutputCP(m_previous); }
    ConsoleCodePage(const ConsoleCodePage&) = delete;
    ConsoleCodePage& operator=(const ConsoleCodePage&) = delete;

private:
    UINT m_previous = 0;
};

} // namespace

ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                      const std::string& locale)
{
    const UINT codePage = CodePageOfLocale(locale);
    Pipe in(true);
    Pipe out(false);
    Pipe err(false);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = in.read.Get();
    startup.hStdOutput = out.write.Get();
    startup.hStdError = err.write.Get();

    std::optional<ConsoleCodePage> sharedConsole;
    if (codePage != CP_UTF8)
        sharedConsole.emplace(codePage);
    const DWORD console = codePage == CP_UTF8 ? DETACHED_PROCESS : 0;
    std::wstring line = CommandLine(program, args);
    PROCESS_INFORMATION process{};
    ProcessRun run;
    if (!::CreateProcessW(Widen(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                          console | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &process))
        return run;
    Handle processHandle(process.hProcess);
    Handle thread(process.hThread);
    // Only the child holds its ends now, so each pipe ends when the child does.
    in.read.Close();
    out.write.Close();
    err.write.Close();
    if (!processHandle.Get()) // a native program started by Wine gives no handle
        return run;

    // A thread per stream: the child never waits on a full pipe while this
    // process waits on another.
    std::thread writer([&] {
        WriteAll(in.write.Get(), input);
        in.write.Close();
    });
    std::thread outReader([&] { ReadAll(out.read.Get(), run.out); });
    std::thread errReader([&] { ReadAll(err.read.Get(), run.err); });

    bool ended = ::WaitForSingleObject(processHandle.Get(), kWaitLimitMs) == WAIT_OBJECT_0;
    if (!ended) {
        ::TerminateProcess(processHandle.Get(), 1);
        ::WaitForSingleObject(processHandle.Get(), INFINITE);
    }
    writer.join();
    outReader.join();
    errReader.join();
    DWORD code = 0;
    if (ended && ::GetExitCodeProcess(processHandle.Get(), &code))
        run.exitCode = static_cast<int>(code);
    return run;
}
