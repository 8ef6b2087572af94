// Stand-in for the plug-in installer LumoraInst.exe in the setup launcher's
// tests: it writes the command line it was started with, exactly as the
// system passed it (GetCommandLineW) and encoded as UTF-8 without a line end,
// to LumoraInst.cmdline beside itself, and exits with 0.
//
// The file is written under a temporary name and then renamed, so that a test
// waiting for it never reads half of it.

#include <windows.h>

#include <string>

#include "win32_support/utf8_file.h"

namespace {

using win32_support::ToUtf8;
using win32_support::WriteWhole;

std::wstring OwnFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return L"";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring folder = OwnFolder();
    const std::wstring record = folder + L"LumoraInst.cmdline";
    const std::wstring partial = record + L".partial";
    if (!WriteWhole(partial, ToUtf8(GetCommandLineW())))
        return 1;
    return MoveFileExW(partial.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
