#pragma once
// Byte rules for Shift-JIS text (code page 932).
//
// All program text is std::string holding Shift-JIS bytes. Lengths and
// positions count bytes. A search never matches starting on the second byte of
// a double-byte character: ASCII bytes such as '\' and '|' can be second bytes.
//
// Every position handed to these functions as a starting point must lie on a
// character boundary. Positions they return, and such positions plus the length
// of whole Shift-JIS text, always do; that is what keeps repeated searches
// linear: none of them rescans the text from its start.

#include <cstddef>
#include <string>
#include <string_view>

namespace sjis {

inline constexpr std::size_t npos = std::string::npos;

// True for the first byte of a double-byte character.
constexpr bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Length in bytes of the character starting at `pos` (1 or 2; 1 for a lead
// byte that ends the text).
inline std::size_t CharLength(std::string_view text, std::size_t pos)
{
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// The start of the character that holds the byte at `pos` (`pos` itself when a
// character starts there), for `pos` inside the text. `knownBoundary` is any
// character boundary at or before `pos`; the answer is found by looking back
// from `pos` no further than the nearest byte that cannot begin a double-byte
// character, nor further than `knownBoundary`, so a caller that walks onward
// keeps its work linear.
std::size_t CharStart(std::string_view text, std::size_t pos, std::size_t knownBoundary = 0);

// First occurrence of `needle` at or after `from`, or npos. An empty needle is
// found at `from` when `from` lies within the text.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t from = 0);

// First occurrence of the bytes of `needle` at or after `from`, wherever it
// starts, or npos: for text in which no character holds an ASCII byte but
// ASCII characters (UTF-8, EUC-JP), and for needles that cannot begin on a
// second byte.
std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from = 0);

// Last occurrence of `needle` that starts on a character boundary, or npos.
std::size_t FindLast(std::string_view text, std::string_view needle);

// First byte at or after `from` that is one of `bytes` (single-byte
// characters only) and is not the second byte of a double-byte character.
std::size_t FindFirstOf(std::string_view text, std::string_view bytes, std::size_t from = 0);

// Last such byte, or npos.
std::size_t FindLastOf(std::string_view text, std::string_view bytes);

// Every occurrence of `what` replaced by `with`, in one pass from left to
// right; inserted text is not searched again. An empty `what` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

// The longest prefix of at most `maxBytes` bytes that does not end in the lone
// first byte of a double-byte character.
std::string_view WholeCharPrefix(std::string_view text, std::size_t maxBytes);

// False when the text ends in the first byte of a double-byte character
// without its second byte: a search through the text joined to another would
// take the other's first byte as that second byte.
bool EndsOnWholeChar(std::string_view text);

// True when the texts are equal but for the case of ASCII letters. Only
// single-byte characters are folded: a second byte that happens to be a
// letter ("ア" is 83 41) is compared as it stands.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Alphabetical order ignoring ASCII letter case, as a platform list box
// keeps its sorted lines: bytes compare as unsigned values with single-byte
// letters folded, and a text that is the beginning of the other comes first.
// Negative, 0 or positive.
int CompareIgnoringCase(std::string_view a, std::string_view b);

// Blank stripping of the product record: white space is space, tab, line
// feed, vertical tab, form feed and carriage return; spaces are byte 32 only.
// A full-width space (two bytes) is never stripped.
std::string TrimWhiteSpace(std::string_view text);
std::string TrimSpaces(std::string_view text);
// The same as views into `text`, for callers that copy the result elsewhere
// (inline: the product file trims eight numbers in every record).
inline std::string_view TrimmedWhiteSpace(std::string_view text);
inline std::string_view TrimmedSpaces(std::string_view text);

// Appends `text` to `out` with "&", "<", ">" and '"' written as entities, for
// HTML text or a double-quoted attribute value. None of these bytes can be the
// second byte of a double-byte character, so the pass is byte-wise.
void AppendHtmlEscaped(std::string& out, std::string_view text);

// The text of an XML element as its value: the entities "&amp;", "&lt;",
// "&gt;", "&quot;", "&apos;" and character references to ASCII ("&#38;",
// "&#x26;") become their bytes; any other "&" stays as it is. `text` itself
// when it holds no "&"; otherwise the decoded text in `scratch`.
std::string_view XmlTextValue(std::string_view text, std::string& scratch);

namespace detail {

template <typename Pred>
std::string_view Trimmed(std::string_view text, Pred isBlank)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    // A trailing blank could in principle be the second byte of a double-byte
    // character only for bytes >= 0x40; every blank here is below that.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace detail

inline std::string_view TrimmedWhiteSpace(std::string_view text)
{
    return detail::Trimmed(
        text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; });
}

inline std::string_view TrimmedSpaces(std::string_view text)
{
    return detail::Trimmed(text, [](char c) { return c == ' '; });
}

} // namespace sjis
