#include "text/encoding.h"

#include "text/converter.h"
#include "text/sjis.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstdlib>

namespace sjis {
namespace {

constexpr const char* kCodePage = "CP932";

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

std::string ToUtf8(std::string_view sjisText)
{
    // Code page 932 keeps every ASCII byte as it is (the backslash and the
    // tilde included), and most texts converted are ASCII paths: no need to
    // run them through the converter.
    if (IsAscii(sjisText))
        return std::string(sjisText);
    std::string out;
    out.reserve(sjisText.size() * 3 / 2);
    ConverterOnThisThread("UTF-8", kCodePage).ConvertReplacing(sjisText, out, "\xEF\xBF\xBD");
    return out;
}

namespace {

// Which one- and two-byte sequences the converter takes for a character of
// code page 932, asked of it once for each: checking a text is then a walk
// over it, where converting it whole costs far more (a catalogue file of
// 100,000 products is checked in a few milliseconds instead of half a
// second).
class CValidCharacters {
public:
    CValidCharacters()
    {
        CConverter converter("UTF-8", kCodePage);
        std::string out;
        for (int first = 0; first < 256; ++first) {
            const char one[] = {static_cast<char>(first)};
            out.clear();
            m_single[static_cast<std::size_t>(first)] = converter.Convert(std::string_view(one, 1), out) == npos;
            if (m_single[static_cast<std::size_t>(first)])
                continue;
            for (int second = 0; second < 256; ++second) {
                const char two[] = {static_cast<char>(first), static_cast<char>(second)};
                out.clear();
                m_double[static_cast<std::size_t>(first * 256 + second)] =
                    converter.Convert(std::string_view(two, 2), out) == npos;
            }
        }
    }

    bool IsValid(std::string_view text) const
    {
        std::size_t at = 0;
        while (at < text.size()) {
            const auto first = static_cast<unsigned char>(text[at]);
            if (m_single[first]) {
                ++at;
                continue;
            }
            if (at + 1 == text.size() || !m_double[first * 256u + static_cast<unsigned char>(text[at + 1])])
                return false;
            at += 2;
        }
        return true;
    }

private:
    std::bitset<256> m_single;
    std::bitset<65536> m_double;
};

} // namespace

bool IsValid(std::string_view sjisText)
{
    if (IsAscii(sjisText))
        return true;
    static const CValidCharacters valid;
    return valid.IsValid(sjisText);
}

std::string ToDisplayEncoding(std::string_view sjisText, const std::string& encoding)
{
    if (encoding == kCodePage)
        return std::string(sjisText);
    const std::string utf8 = ToUtf8(sjisText);
    if (encoding == "UTF-8")
        return utf8;
    // Transliteration writes "?" for what the encoding lacks. The name comes
    // from the locale: one iconv does not know shows UTF-8 rather than abort.
    const std::string target = encoding + "//TRANSLIT";
    if (!CanConvert(target.c_str(), "UTF-8"))
        return utf8;
    std::string out;
    ConverterOnThisThread(target.c_str(), "UTF-8").ConvertReplacing(utf8, out, "?");
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8Text)
{
    std::string out;
    out.reserve(utf8Text.size());
    if (ConverterOnThisThread(kCodePage, "UTF-8").Convert(utf8Text, out) != npos)
        return std::nullopt;
    return out;
}

} // namespace sjis

std::string Sjis(std::string_view utf8Literal)
{
    std::optional<std::string> converted = sjis::FromUtf8(utf8Literal);
    if (!converted) {
        std::fprintf(stderr, "text cannot be written in Shift-JIS: %.*s\n", static_cast<int>(utf8Literal.size()),
                     utf8Literal.data());
        std::abort();
    }
    return *std::move(converted);
}
