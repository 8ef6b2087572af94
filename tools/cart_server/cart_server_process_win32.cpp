// Starting the cart server from a Windows test run under Wine: the server is
// the native program, which Wine starts for CreateProcessW. Neither a pipe for
// its output nor one for its input reaches it from there (it reads the end of
// its input at once), so it tells its ports in a ready file of its folder,
// stops when a stop file appears there, and removes the ready file on its way out.
#include "cart_server_process.h"

#include <winsock2.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// Wine's own conversions between its file names and the build machine's.
using UnixNameOf = char* (*)(const wchar_t*);
using DosNameOf = wchar_t* (*)(const char*);

template <typename Function>
Function WineFunction(const char* name)
{
    const auto function = reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), name)));
    if (!function)
        throw std::runtime_error("cart server: the native server can be started under Wine only");
    return function;
}

std::string UnixName(const std::filesystem::path& path)
{
    char* name = WineFunction<UnixNameOf>("wine_get_unix_file_name")(path.c_str());
    if (!name)
        throw std::runtime_error("cart server: no native name for " + path.string());
    std::string result(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

std::wstring DosName(const std::string& path)
{
    wchar_t* name = WineFunction<DosNameOf>("wine_get_dos_file_name")(path.c_str());
    if (!name)
        throw std::runtime_error("cart server: no Windows name for " + path);
    std::wstring result(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

std::wstring Widen(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
}

std::wstring CommandLine(const std::vector<std::string>& args)
{
    std::wstring line;
    for (const std::string& arg : args) {
        if (!line.empty())
            line += L' ';
        line += L'"' + Widen(arg) + L'"'; // our arguments hold no quotes
    }
    return line;
}

} // namespace

const char* CartServerProcess::Host()
{
    return "localhost";
}

void CartServerProcess::MakeFolder()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("vitrine-cart-" + std::to_string(random()));
        std::error_code ec;
        if (std::filesystem::create_directory(folder, ec)) {
            m_strFolder = folder.string();
            m_strServerFolder = UnixName(folder);
            return;
        }
    }
    throw std::runtime_error("cart server: cannot make a temporary folder");
}

void CartServerProcess::Start(std::vector<std::string> args, bool cart)
{
    args.insert(args.end(), {"--ready-file", ServerPath("ready"), "--stop-file", ServerPath("stop")});
    const std::string readyFile = m_strFolder + "/ready";
    const std::wstring program = DosName(VITRINE_CART_SERVER_PATH);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program in Windows' terms, then the arguments after it.
    std::wstring line = L'"' + program + L"\" " + CommandLine({args.begin() + 1, args.end()});
    const BOOL started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                          &startup, &process);
    if (!started)
        throw std::runtime_error("cart server: cannot start " + std::string(VITRINE_CART_SERVER_PATH));
    m_nProcess = 1; // running; Wine gives no handle of a native process

    if (process.hThread)
        ::CloseHandle(process.hThread);
    if (process.hProcess)
        ::CloseHandle(process.hProcess);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(readyFile)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("cart server: did not come up");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(readyFile);
    std::string line8;
    while (std::getline(in, line8)) {
        if (line8.rfind("cart-port ", 0) == 0)
            m_nCartPort = std::atoi(line8.c_str() + 10);
        else if (line8.rfind("port ", 0) == 0)
            m_nPort = std::atoi(line8.c_str() + 5);
    }
    if (m_nPort <= 0 || (cart && m_nCartPort <= 0))
        throw std::runtime_error("cart server: did not come up");
}

void CartServerProcess::Stop()
{
    if (m_nProcess == -1)
        return;
    m_nProcess = -1;
    std::ofstream(m_strFolder + "/stop").put('\n');
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::exists(m_strFolder + "/ready") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

int UnusedLoopbackPort()
{
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        throw std::runtime_error("WSAStartup failed");
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    if (s != INVALID_SOCKET) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::closesocket(s);
    }
    ::WSACleanup();
    if (port == 0)
        throw std::runtime_error("no free loopback port");
    return port;
}
