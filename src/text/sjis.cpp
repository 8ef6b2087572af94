#include "text/sjis.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace sjis {
namespace {

// Moves `cursor` (a character boundary) forward over whole characters until it
// reaches or passes `target`.
std::size_t AdvanceTo(std::string_view text, std::size_t cursor, std::size_t target)
{
    while (cursor < target)
        cursor += CharLength(text, cursor);
    return cursor;
}

} // namespace

std::size_t CharStart(std::string_view text, std::size_t pos, std::size_t knownBoundary)
{
    // A byte that is no lead byte ends a character, so a boundary follows it;
    // from there on every byte up to `pos` is a lead byte, and they pair up.
    std::size_t run = pos;
    while (run > knownBoundary && IsLeadByte(static_cast<unsigned char>(text[run - 1])))
        --run;
    return (pos - run) % 2 == 0 ? pos : pos - 1;
}

// By the C library's substring search where there is one: it skips ahead by
// pairs of bytes, where the plain search stops at every byte equal to the
// needle's first, and HTML has a "<" every few bytes.
std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from)
{
    if (from > text.size())
        return npos;
#if defined(__GLIBC__)
    if (needle.empty())
        return from;
    const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
#else
    return text.find(needle, from);
#endif
}

std::size_t Find(std::string_view text, std::string_view needle, std::size_t from)
{
    if (from > text.size())
        return npos;
    std::size_t cursor = from;
    while (true) {
        const std::size_t hit = FindBytes(text, needle, cursor);
        if (hit == npos)
            return npos;
        // Whether the hit starts a character: near the cursor by walking on
        // from it; further away by looking back from the hit, which in most
        // text stops at the byte before it and never passes the cursor.
        constexpr std::size_t kWalkLimit = 32;
        if (hit - cursor <= kWalkLimit) {
            cursor = AdvanceTo(text, cursor, hit);
            if (cursor == hit)
                return hit;
            continue; // `cursor` is the boundary right behind the hit
        }
        if (CharStart(text, hit, cursor) == hit)
            return hit;
        // The hit began on a second byte, so a character starts right behind it.
        cursor = hit + 1;
    }
}

std::size_t FindLast(std::string_view text, std::string_view needle)
{
    std::size_t last = npos;
    for (std::size_t pos = Find(text, needle, 0); pos != npos; pos = Find(text, needle, AdvanceTo(text, pos, pos + 1)))
        last = pos;
    return last;
}

std::size_t FindFirstOf(std::string_view text, std::string_view bytes, std::size_t from)
{
    for (std::size_t pos = from; pos < text.size(); pos += CharLength(text, pos)) {
        if (bytes.find(text[pos]) != npos)
            return pos;
    }
    return npos;
}

std::size_t FindLastOf(std::string_view text, std::string_view bytes)
{
    std::size_t last = npos;
    for (std::size_t pos = FindFirstOf(text, bytes, 0); pos != npos; pos = FindFirstOf(text, bytes, pos + 1))
        last = pos;
    return last;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with)
{
    if (what.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t hit = Find(text, what, 0); hit != npos; hit = Find(text, what, copied)) {
        result.append(text, copied, hit - copied);
        result.append(with);
        copied = hit + what.size();
    }
    result.append(text, copied);
    return result;
}

std::string_view WholeCharPrefix(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = 0;
    while (end < maxBytes) {
        const std::size_t next = end + CharLength(text, end);
        if (next > maxBytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t pos = 0; pos < a.size();) {
        const std::size_t length = CharLength(a, pos);
        if (length == 1) {
            if (fold(a[pos]) != fold(b[pos]))
                return false;
        } else if (a.compare(pos, length, b, pos, length) != 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

bool EndsOnWholeChar(std::string_view text)
{
    if (text.empty())
        return true;
    const std::size_t last = text.size() - 1;
    return CharStart(text, last) != last || !IsLeadByte(static_cast<unsigned char>(text[last]));
}

namespace {

unsigned char FoldAsciiCase(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    // Only single-byte characters are folded: the second byte of a
    // double-byte character can be a letter ("ア" is 83 41). Up to the first
    // difference both texts have their characters at the same places.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n;) {
        const std::size_t length = CharLength(a, i);
        for (std::size_t k = i; k < i + length && k < n; ++k) {
            unsigned char ca = static_cast<unsigned char>(a[k]);
            unsigned char cb = static_cast<unsigned char>(b[k]);
            if (length == 1) {
                ca = FoldAsciiCase(ca);
                cb = FoldAsciiCase(cb);
            }
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        i += length;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string TrimWhiteSpace(std::string_view text)
{
    return std::string(TrimmedWhiteSpace(text));
}

std::string TrimSpaces(std::string_view text)
{
    return std::string(TrimmedSpaces(text));
}

void AppendHtmlEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

namespace {

// The byte an entity at the start of `text` stands for, and its length.
std::optional<std::pair<char, std::size_t>> XmlEntityAt(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [entity, byte] : kNamed)
        if (text.starts_with(entity))
            return std::pair{byte, entity.size()};
    if (!text.starts_with("&#"))
        return std::nullopt;
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    unsigned value = 0;
    std::size_t at = hex ? 3 : 2;
    const std::size_t digitsBegin = at;
    for (; at < text.size() && at - digitsBegin < 6; ++at) {
        const char c = text[at];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
    }
    // Only ASCII has one meaning in Shift-JIS; NUL is no character.
    if (at == digitsBegin || at >= text.size() || text[at] != ';' || value == 0 || value > 0x7F)
        return std::nullopt;
    return std::pair{static_cast<char>(value), at + 1};
}

} // namespace

std::string_view XmlTextValue(std::string_view text, std::string& scratch)
{
    // '&' and ';' are never the second byte of a double-byte character.
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos)
        return text;
    scratch.assign(text.substr(0, amp));
    while (amp != std::string_view::npos) {
        std::size_t next;
        if (const auto entity = XmlEntityAt(text.substr(amp))) {
            scratch += entity->first;
            next = amp + entity->second;
        } else {
            scratch += '&';
            next = amp + 1;
        }
        amp = text.find('&', next);
        scratch.append(text.substr(next, (amp == std::string_view::npos ? text.size() : amp) - next));
    }
    return scratch;
}

} // namespace sjis
