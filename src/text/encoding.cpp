#include "text/encoding.h"

#include <cstdio>
#include <cstdlib>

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
