#include "text/encoding.h"

#include "text/converter.h"
#include "text/sjis.h"

#include <cstdio>
#include <cstdlib>

namespace sjis {
namespace {

constexpr const char* kCodePage = "CP932";

} // namespace

std::string ToUtf8(std::string_view sjisText)
{
    std::string out;
    out.reserve(sjisText.size() * 3 / 2);
    ConverterOnThisThread("UTF-8", kCodePage).ConvertReplacing(sjisText, out, "\xEF\xBF\xBD");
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
