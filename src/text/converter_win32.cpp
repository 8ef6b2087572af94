// The converter on Windows' code pages, through UTF-16. The tables are the
// system's: they differ from iconv's in a few characters.

#include "text/converter.h"

#include "text/sjis.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace sjis {
namespace {

struct CodePages {
    UINT to;
    UINT from;
};

// The code page of an encoding named as iconv names it.
UINT CodePageOf(const char* name)
{
    if (std::strcmp(name, "UTF-8") == 0)
        return CP_UTF8;
    if (std::strcmp(name, "CP932") == 0)
        return 932;
    if (std::strcmp(name, "EUC-JP-MS") == 0 || std::strcmp(name, "EUC-JP") == 0)
        return 20932;
    std::fprintf(stderr, "no Windows code page for %s\n", name);
    std::abort();
}

// `in` in the target code page, or nothing when `in` is not valid in the
// source one or holds a character the target cannot write exactly (no best
// fit).
std::optional<std::string> Through16(std::string_view in, const CodePages& pages)
{
    if (in.empty())
        return std::string();
    const int wideLength =
        ::MultiByteToWideChar(pages.from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (wideLength <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(pages.from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), wide.data(),
                          wideLength);
    // UTF-8 takes neither the flag nor the question.
    const bool toUtf8 = pages.to == CP_UTF8;
    const DWORD flags = toUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    BOOL* lossyOut = toUtf8 ? nullptr : &lossy;
    const int outLength = ::WideCharToMultiByte(pages.to, flags, wide.data(), wideLength, nullptr, 0, nullptr, lossyOut);
    if (outLength <= 0)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(outLength), '\0');
    ::WideCharToMultiByte(pages.to, flags, wide.data(), wideLength, out.data(), outLength, nullptr, lossyOut);
    if (lossy)
        return std::nullopt;
    return out;
}

} // namespace

CConverter::CConverter(const char* to, const char* from) : m_cd(new CodePages{CodePageOf(to), CodePageOf(from)}) {}

CConverter::~CConverter()
{
    delete static_cast<CodePages*>(m_cd);
}

std::size_t CConverter::Convert(std::string_view in, std::string& out)
{
    const CodePages& pages = *static_cast<const CodePages*>(m_cd);
    if (std::optional<std::string> whole = Through16(in, pages)) {
        out += *whole;
        return npos;
    }
    // Something in it cannot be converted: character by character up to it.
    // A character is the shortest run of bytes (at most four) that converts.
    for (std::size_t at = 0; at < in.size();) {
        std::size_t length = 0;
        for (std::size_t n = 1; n <= 4 && at + n <= in.size() && length == 0; ++n) {
            if (std::optional<std::string> one = Through16(in.substr(at, n), pages)) {
                out += *one;
                length = n;
            }
        }
        if (length == 0)
            return at;
        at += length;
    }
    return npos;
}

} // namespace sjis
