// The converter on Windows' code pages, through UTF-16. The tables are the
// system's: they differ from iconv's in a few characters. Between code page
// 932 and EUC-JP the program's own converter stands in for code page 20932,
// which lacks the NEC and IBM extensions that browsers' EUC-JP has.

#include "text/converter.h"

#include "text/euc_jp_ms.h"
#include "text/sjis.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <optional>

namespace sjis {
namespace {

struct CodePages {
    UINT to;
    UINT from;
    bool lookAlikes = false; // the target was named with "//TRANSLIT"
};

constexpr UINT kEucJp = 20932;

constexpr std::string_view kTransliterate = "//TRANSLIT";

// The code page of an encoding named as iconv names it (without
// "//TRANSLIT"); 0 for one this converter does not know.
UINT CodePageOf(std::string_view name)
{
    if (name.size() > kTransliterate.size() && name.substr(name.size() - kTransliterate.size()) == kTransliterate)
        name.remove_suffix(kTransliterate.size());
    if (name == "UTF-8")
        return CP_UTF8;
    if (name == "CP932")
        return 932;
    if (name == "EUC-JP-MS" || name == "EUC-JP")
        return kEucJp;
    if (name == "ASCII" || name == "ANSI_X3.4-1968")
        return 20127;
    return 0;
}

UINT KnownCodePageOf(const char* name)
{
    const UINT page = CodePageOf(name);
    if (page == 0) {
        std::fprintf(stderr, "no Windows code page for %s\n", name);
        std::abort();
    }
    return page;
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
    // UTF-8 takes neither the flag nor the question; look-alikes are asked for
    // by name.
    const bool exact = pages.to != CP_UTF8 && !pages.lookAlikes;
    const DWORD flags = exact ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL lossy = FALSE;
    BOOL* lossyOut = exact ? &lossy : nullptr;
    const int outLength =
        ::WideCharToMultiByte(pages.to, flags, wide.data(), wideLength, nullptr, 0, nullptr, lossyOut);
    if (outLength <= 0)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(outLength), '\0');
    ::WideCharToMultiByte(pages.to, flags, wide.data(), wideLength, out.data(), outLength, nullptr, lossyOut);
    if (lossy)
        return std::nullopt;
    return out;
}

} // namespace

CConverter::CConverter(const char* to, const char* from)
    : m_cd(new CodePages{KnownCodePageOf(to), KnownCodePageOf(from), std::string_view(to).ends_with(kTransliterate)})
{
}

CConverter::~CConverter()
{
    delete static_cast<CodePages*>(m_cd);
}

std::size_t CConverter::Convert(std::string_view in, std::string& out)
{
    const CodePages& pages = *static_cast<const CodePages*>(m_cd);
    if (pages.to == kEucJp && pages.from == 932)
        return ShiftJisToEucJpMs(in, out);
    if (pages.to == 932 && pages.from == kEucJp)
        return EucJpMsToShiftJis(in, out);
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

bool CanConvert(const char* to, const char* from)
{
    return CodePageOf(to) != 0 && CodePageOf(from) != 0;
}

CConverter& ConverterOnThisThread(const char* to, const char* from)
{
    struct Entry {
        Entry(const char* to, const char* from) : to(to), from(from), converter(to, from) {}
        std::string to;
        std::string from;
        CConverter converter;
    };
    // The code page calls keep no state between conversions, so one converter
    // of a pair serves every thread. No thread_local here: mingw's runtime
    // frees a thread's storage before the destructors of its thread_local
    // objects run, and a cache destroyed at thread exit read freed memory.
    // Never freed, so that a thread still converting while the program ends
    // finds it; a deque, so that entries never move.
    static std::mutex guard;
    static std::deque<Entry>* const converters = new std::deque<Entry>;
    const std::lock_guard lock(guard);
    for (Entry& entry : *converters) {
        if (entry.to == to && entry.from == from)
            return entry.converter;
    }
    return converters->emplace_back(to, from).converter;
}

} // namespace sjis
