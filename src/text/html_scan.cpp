/*
 * Steps through HTML tags directly on the page's bytes, without building a tree or copying the
 * page. OpensTag recognises a tag's start, and repeated NextAttribute calls then walk its
 * attributes, with the caller's pos as the state carried between them. Names come back as
 * lower-case copies, but values are views, so the text must outlive them.
 */
#include "text/html_scan.h"

namespace html {
namespace {

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view lowerPrefix)
{
    // Testing at against the size first keeps the subtraction from wrapping round when at lies
    // past the end.
    if (at > text.size() || text.size() - at < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (LowerAscii(text[at + i]) != lowerPrefix[i])
            return false;
    }
    return true;
}

bool OpensTag(std::string_view text, std::size_t at, std::string_view lowerName)
{
    if (!StartsWithIgnoringCase(text, at, lowerName))
        return false;
    const std::size_t next = at + lowerName.size();
    return next < text.size() && (IsBlank(text[next]) || text[next] == '/' || text[next] == '>');
}

std::optional<Attribute> NextAttribute(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && (IsBlank(text[pos]) || text[pos] == '/'))
        ++pos;
    if (pos >= text.size())
        return std::nullopt;
    if (text[pos] == '>') {
        ++pos;
        return std::nullopt;
    }
    Attribute attribute;
    if (text[pos] == '=') // a lone "=" starts the name
        attribute.name += text[pos++];
    while (pos < text.size() && text[pos] != '=' && text[pos] != '>' && text[pos] != '/' && !IsBlank(text[pos]))
        attribute.name += LowerAscii(text[pos++]);
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos >= text.size() || text[pos] != '=')
        return attribute;
    ++pos;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos >= text.size())
        return attribute;
    const char quote = text[pos];
    if (quote == '"' || quote == '\'') {
        const std::size_t begin = pos + 1;
        std::size_t end = text.find(quote, begin);
        // An unclosed quote takes the rest of the text as the value, and pos then stops at
        // text.size() rather than one past it.
        if (end == std::string_view::npos)
            end = text.size();
        attribute.value = text.substr(begin, end - begin);
        pos = end == text.size() ? end : end + 1;
        return attribute;
    }
    // Unlike a name, an unquoted value runs on through "/", so href=a/b gives "a/b".
    const std::size_t begin = pos;
    while (pos < text.size() && text[pos] != '>' && !IsBlank(text[pos]))
        ++pos;
    attribute.value = text.substr(begin, pos - begin);
    return attribute;
}

} // namespace html
