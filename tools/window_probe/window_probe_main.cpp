// window_probe <report file> <seconds> <caption>
//
// Waits up to <seconds> for a visible top-level window captioned <caption>,
// then writes a report of the desktop, UTF-8, one tab-separated line each:
//
//   top    <class> <caption> visible|hidden
//   window <left> <top> <right> <bottom>
//   child  <class> <text> <left> <top> <right> <bottom>
//
// with a "top" line for every top-level window, then the place of the window
// waited for and a "child" line for every control of it, all in screen
// coordinates as Windows has them. It ends with 0 when that window appeared
// and 2 when it did not (the report then lists what was there, which tells a
// failing test what it saw instead).

#include <windows.h>

#include <string>
#include <vector>

#include "win32_support/utf8_file.h"

namespace {

using win32_support::ToUtf8;
using win32_support::WriteWhole;

std::wstring ClassOf(HWND hWnd)
{
    wchar_t name[256] = {};
    GetClassNameW(hWnd, name, 256);
    return name;
}

std::wstring TextOf(HWND hWnd)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND hWnd, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> ChildWindows(HWND parent)
{
    std::vector<HWND> windows;
    EnumChildWindows(
        parent,
        [](HWND hWnd, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND FindVisible(const std::wstring& caption)
{
    for (HWND hWnd : TopLevelWindows())
        if (IsWindowVisible(hWnd) && TextOf(hWnd) == caption)
            return hWnd;
    return nullptr;
}

std::string Report(HWND waitedFor)
{
    std::string report;
    for (HWND hWnd : TopLevelWindows())
        report += "top\t" + ToUtf8(ClassOf(hWnd)) + "\t" + ToUtf8(TextOf(hWnd)) + "\t" +
                  (IsWindowVisible(hWnd) ? "visible" : "hidden") + "\n";
    if (waitedFor) {
        RECT w = {};
        GetWindowRect(waitedFor, &w);
        report += "window\t" + std::to_string(w.left) + "\t" + std::to_string(w.top) + "\t" + std::to_string(w.right) +
                  "\t" + std::to_string(w.bottom) + "\n";
        for (HWND hWnd : ChildWindows(waitedFor)) {
            RECT r = {};
            GetWindowRect(hWnd, &r);
            report += "child\t" + ToUtf8(ClassOf(hWnd)) + "\t" + ToUtf8(TextOf(hWnd)) + "\t" + std::to_string(r.left) +
                      "\t" + std::to_string(r.top) + "\t" + std::to_string(r.right) + "\t" + std::to_string(r.bottom) +
                      "\n";
        }
    }
    return report;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 1;
    const wchar_t* reportFile = argv[1];
    const DWORD waitMs = static_cast<DWORD>(_wtoi(argv[2])) * 1000;
    const std::wstring caption = argv[3];

    const DWORD start = GetTickCount();
    HWND found = nullptr;
    while (!(found = FindVisible(caption)) && GetTickCount() - start < waitMs)
        Sleep(100);
    if (!WriteWhole(reportFile, Report(found)))
        return 1;
    return found ? 0 : 2;
}
