#include "text/encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

namespace sjis {
namespace {

constexpr const char* kCodePage = "CP932";

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "iconv cannot convert from %s to %s\n", from, to);
            std::abort();
        }
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; at an unconvertible or invalid sequence it
    // calls onBad(out), which may append a replacement and return true to skip
    // `skip` input bytes, or return false to stop.
    template <typename OnBad>
    bool Run(std::string_view in, std::string& out, OnBad onBad)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[4096];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: a bad or incomplete sequence at src.
            std::size_t skip = 1;
            if (!onBad(out, skip))
                return false;
            skip = std::min(skip, srcLeft);
            src += skip;
            srcLeft -= skip;
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        return true;
    }

private:
    iconv_t m_cd;
};

// One converter per thread: a conversion descriptor keeps state between
// calls, and the test programs' servers convert on several threads.
Converter& ToUtf8Converter()
{
    thread_local Converter converter("UTF-8", kCodePage);
    return converter;
}

Converter& FromUtf8Converter()
{
    thread_local Converter converter(kCodePage, "UTF-8");
    return converter;
}

} // namespace

std::string ToUtf8(std::string_view sjisText)
{
    std::string out;
    out.reserve(sjisText.size() * 3 / 2);
    ToUtf8Converter().Run(sjisText, out, [](std::string& o, std::size_t&) {
        o += "\xEF\xBF\xBD";
        return true;
    });
    return out;
}

bool IsValid(std::string_view sjisText)
{
    std::string out;
    return ToUtf8Converter().Run(sjisText, out, [](std::string&, std::size_t&) { return false; });
}

std::string ToDisplayEncoding(std::string_view sjisText, const std::string& encoding)
{
    if (encoding == kCodePage)
        return std::string(sjisText);
    const std::string utf8 = ToUtf8(sjisText);
    if (encoding == "UTF-8")
        return utf8;
    // Rare enough (an EUC-JP terminal, say) to open a converter per call.
    // Transliteration writes "?" for what the encoding lacks.
    const std::string target = encoding + "//TRANSLIT";
    const iconv_t probe = iconv_open(target.c_str(), "UTF-8");
    if (probe == reinterpret_cast<iconv_t>(-1))
        return utf8;
    iconv_close(probe);
    Converter converter(target.c_str(), "UTF-8");
    std::string out;
    converter.Run(utf8, out, [](std::string& o, std::size_t&) {
        o += '?';
        return true;
    });
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8Text)
{
    std::string out;
    out.reserve(utf8Text.size());
    if (!FromUtf8Converter().Run(utf8Text, out, [](std::string&, std::size_t&) { return false; }))
        return std::nullopt;
    return out;
}

} // namespace sjis

std::string Sjis(std::string_view utf8Literal)
{
    std::optional<std::string> converted = sjis::FromUtf8(utf8Literal);
    if (!converted) {
        std::fprintf(stderr, "text cannot be written in Shift-JIS: %.*s\n",
                     static_cast<int>(utf8Literal.size()), utf8Literal.data());
        std::abort();
    }
    return *std::move(converted);
}
