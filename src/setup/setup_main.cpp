// setup: finds the folder HomePage Builder V8 is installed in and starts the
// plug-in installer, LumoraInst.exe, with the plug-in folder inside it as its
// TARGETDIR. It shows no window of its own: its only visible output is a
// message box when the editor is not installed. It does not wait for the
// installer.
//
// Text is handled as UTF-16 throughout (the wide Windows API), so that the
// Japanese message reads right whatever the system's code page, and a folder
// name in any script reaches the installer unchanged.

#include <windows.h>

#include <shellapi.h>
#include <strsafe.h>

#include "setup_resources.h"

namespace {

// HomePage Builder V8 is a 32-bit program: on 64-bit Windows the key its
// installer wrote lives in the registry's 32-bit view. This launcher is a
// 64-bit program, so it has to ask for that view; 32-bit Windows ignores the
// flag.
constexpr wchar_t kEditorKey[] = L"SOFTWARE\\IBM\\HomePage Builder\\8.0";
constexpr wchar_t kFolderValue[] = L"Top";
constexpr REGSAM kEditorKeyAccess = KEY_QUERY_VALUE | KEY_WOW64_32KEY;

constexpr wchar_t kInstaller[] = L"LumoraInst.exe";
constexpr wchar_t kPluginFolder[] = L"Lumora";

constexpr wchar_t kNotInstalledText[] = L"ホームページ・ビルダー V8がインストールされていません";
constexpr wchar_t kNotInstalledCaption[] = L"Lumora Plug-in Setup";

// The folder read from the registry and the installer's argument each have a
// buffer of 1024 bytes; a text that does not fit with its terminator counts
// as missing.
constexpr DWORD kBufferBytes = 1024;
constexpr size_t kBufferChars = kBufferBytes / sizeof(wchar_t);
using TextBuffer = wchar_t[kBufferChars];

// The window title and class name come from the string table.
constexpr int kResourceTextChars = 100;

LRESULT CALLBACK SetupWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        return 0;
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

void RegisterSetupWindowClass(HINSTANCE hInstance, const wchar_t* className)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SetupWindowProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_SETUP_LARGE));
    wc.hIconSm = LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_SETUP_SMALL));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

// The value's type is not looked at; whatever it holds is taken as text. A
// stored text need not end in a terminator, so one is added when there is room
// and the value counts as too long when there is none.
bool ReadEditorFolder(HKEY key, TextBuffer& folder)
{
    DWORD bytes = kBufferBytes;
    if (RegQueryValueExW(key, kFolderValue, nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &bytes) != ERROR_SUCCESS)
        return false; // ERROR_MORE_DATA included: the value is longer than the buffer
    const size_t chars = bytes / sizeof(wchar_t);
    if (chars > 0 && folder[chars - 1] == L'\0')
        return true;
    if (chars >= kBufferChars)
        return false;
    folder[chars] = L'\0';
    return true;
}

// TARGETDIR="<folder>\plugins\Lumora", with the folder as it was read: one
// that ends in a backslash gives a doubled one before "plugins", which the
// installer has always been given. False when it does not fit the buffer.
bool BuildInstallerArgument(const wchar_t* editorFolder, TextBuffer& argument)
{
    return SUCCEEDED(
        StringCchPrintfW(argument, kBufferChars, L"TARGETDIR=\"%ls\\plugins\\%ls\"", editorFolder, kPluginFolder));
}

bool FindInstallerArgument(TextBuffer& argument)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kEditorKey, 0, kEditorKeyAccess, &key) != ERROR_SUCCESS)
        return false;
    TextBuffer folder;
    const bool found = ReadEditorFolder(key, folder) && BuildInstallerArgument(folder, argument);
    RegCloseKey(key);
    return found;
}

// The installer is named without a folder: the shell finds it where it looks
// for a program started from this launcher's current folder. What the start
// returns is not looked at; the installer reports its own problems.
void StartInstaller(HWND owner)
{
    TextBuffer argument;
    if (!FindInstallerArgument(argument)) {
        MessageBoxW(nullptr, kNotInstalledText, kNotInstalledCaption, MB_OK);
        return;
    }
    ShellExecuteW(owner, nullptr, kInstaller, argument, nullptr, SW_SHOWNORMAL);
}

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int)
{
    wchar_t title[kResourceTextChars] = {};
    wchar_t className[kResourceTextChars] = {};
    LoadStringW(hInstance, IDS_SETUP_TITLE, title, kResourceTextChars);
    LoadStringW(hInstance, IDS_SETUP_CLASS, className, kResourceTextChars);
    RegisterSetupWindowClass(hInstance, className);

    // A hidden window owns the shell start, as a program's main window would.
    HWND hWnd = CreateWindowW(className, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                              nullptr, hInstance, nullptr);
    if (!hWnd)
        return 0;
    ShowWindow(hWnd, SW_HIDE);
    UpdateWindow(hWnd);

    StartInstaller(hWnd);

    // The quit message is posted before the loop runs, so the loop ends at
    // once, with whatever the installer start left queued handled first.
    PostQuitMessage(0);
    MSG msg = {};
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return got == 0 ? static_cast<int>(msg.wParam) : 0;
}
