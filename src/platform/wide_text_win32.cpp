/*
 * Converts between Shift-JIS and UTF-16 with two system calls each way, the first to measure and
 * the second to fill a string of that size.
 */
#include "platform/wide_text.h"

#include <windows.h>

namespace wide_text {
namespace {

constexpr UINT kShiftJis = 932;

} // namespace

std::wstring FromShiftJis(std::string_view sjisText)
{
    // The system call treats a length of 0 as an error, so empty text is answered here.
    if (sjisText.empty())
        return {};
    const int length = static_cast<int>(sjisText.size());
    const int n = ::MultiByteToWideChar(kShiftJis, 0, sjisText.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(kShiftJis, 0, sjisText.data(), length, wide.data(), n);
    return wide;
}

std::optional<std::string> ToShiftJis(std::wstring_view wideText)
{
    if (wideText.empty())
        return std::string();
    const int length = static_cast<int>(wideText.size());
    BOOL lossy = FALSE;
    const int n =
        ::WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wideText.data(), length, nullptr, 0, nullptr, &lossy);
    std::string text(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wideText.data(), length, text.data(), n, nullptr, &lossy);
    // The flag is set when a character had to be replaced by the default one; the whole result is
    // then dropped.
    if (lossy)
        return std::nullopt;
    return text;
}

} // namespace wide_text
