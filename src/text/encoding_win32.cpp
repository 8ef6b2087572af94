// Shift-JIS conversion on Windows' own code page 932, through UTF-16.

#include "text/encoding.h"

#include <windows.h>

namespace sjis {
namespace {

constexpr UINT kShiftJis = 932;

// Sends text through UTF-16 from `from` to `to`. Nothing when `flags` makes
// the first step refuse the text, or when the second one cannot write a
// character exactly.
std::optional<std::string> Through16(std::string_view in, UINT from, DWORD flags, UINT to)
{
    if (in.empty())
        return std::string();
    const int wideLength = ::MultiByteToWideChar(from, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (wideLength <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(from, flags, in.data(), static_cast<int>(in.size()), wide.data(), wideLength);

    // No best fit: a character without its own code is refused, not swapped
    // for a look-alike. UTF-8 takes no such flag.
    const DWORD outFlags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    BOOL* lossyOut = to == CP_UTF8 ? nullptr : &lossy;
    const int outLength = ::WideCharToMultiByte(to, outFlags, wide.data(), wideLength, nullptr, 0, nullptr, lossyOut);
    if (outLength <= 0)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(outLength), '\0');
    ::WideCharToMultiByte(to, outFlags, wide.data(), wideLength, out.data(), outLength, nullptr, lossyOut);
    if (lossy)
        return std::nullopt;
    return out;
}

bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

} // namespace

std::string ToUtf8(std::string_view sjisText)
{
    if (std::optional<std::string> whole = Through16(sjisText, kShiftJis, MB_ERR_INVALID_CHARS, CP_UTF8))
        return *std::move(whole);
    // Damaged text: character by character, a byte that starts nothing valid
    // becoming U+FFFD.
    std::string out;
    out.reserve(sjisText.size() * 3 / 2);
    for (std::size_t i = 0; i < sjisText.size();) {
        const std::size_t length =
            IsLeadByte(static_cast<unsigned char>(sjisText[i])) && i + 1 < sjisText.size() ? 2 : 1;
        if (std::optional<std::string> one = Through16(sjisText.substr(i, length), kShiftJis, MB_ERR_INVALID_CHARS, CP_UTF8)) {
            out += *one;
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            i += 1;
        }
    }
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8Text)
{
    return Through16(utf8Text, CP_UTF8, MB_ERR_INVALID_CHARS, kShiftJis);
}

} // namespace sjis
