#pragma once
// Reading tags the way browsers read them when they look for a page's
// encoding: byte by byte, ASCII only. Safe in any encoding whose multibyte
// characters hold no byte that is "<", ">", "=", a quote, "/" or a blank
// (Shift-JIS, UTF-8 and EUC-JP all qualify).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace html {

struct Attribute {
    std::string name;       // lower case
    std::string_view value; // as written, without its quotes
};

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// True when the bytes at `at` are `lowerPrefix` but for the case of ASCII
// letters.
bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view lowerPrefix);

// The next attribute of a tag from `pos` on. Nothing at the end of the tag,
// with `pos` behind its ">" (or at the end of the text).
std::optional<Attribute> NextAttribute(std::string_view text, std::size_t& pos);

// True when a tag named `lowerName` ("<meta", "<form") opens at `at`: the
// name followed by a blank, "/" or ">".
bool OpensTag(std::string_view text, std::size_t at, std::string_view lowerName);

} // namespace html
