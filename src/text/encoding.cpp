#include "text/encoding.h"

#include "text/converter.h"
#include "text/sjis.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sjis {
namespace {

constexpr const char* kCodePage = "CP932";

} // namespace

std::string ToUtf8(std::string_view sjisText)
{
    // Code page 932 keeps every ASCII byte as it is (the backslash and the
    // tilde included), and most texts converted are ASCII paths: no need to
    // run them through the converter.
    if (std::all_of(sjisText.begin(), sjisText.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(sjisText);
    std::string out;
    out.reserve(sjisText.size() * 3 / 2);
    ConverterOnThisThread("UTF-8", kCodePage).ConvertReplacing(sjisText, out, "\xEF\xBF\xBD");
    return out;
}

bool IsValid(std::string_view sjisText)
{
    std::string out;
    return ConverterOnThisThread("UTF-8", kCodePage).Convert(sjisText, out) == npos;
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
        std::fprintf(stderr, "text cannot be written in Shift-JIS: %.*s\n",
                     static_cast<int>(utf8Literal.size()), utf8Literal.data());
        std::abort();
    }
    return *std::move(converted);
}
