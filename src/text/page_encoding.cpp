/*
 * Works out which encoding a web page is in and converts text between that encoding and code page
 * 932. DetectPageEncoding tries a byte order mark, then the label DeclaredEncodingLabel finds in
 * the markup, then the bytes themselves. The validity checks step from character to character and
 * pass over ASCII runs with SkipAscii. ShiftJisToPage and PageToShiftJis use the calling thread's
 * converter and report the outcome in failedAt; towards EUC-JP, a second pass also catches
 * characters that convert but that browsers would read differently.
 */
#include "text/page_encoding.h"

#include "text/converter.h"
#include "text/html_scan.h"
#include "text/sjis.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kCodePage = "CP932";

// What iconv calls the encoding. EUC-JP as Microsoft's variant, which holds
// every character of code page 932 (NEC and IBM extensions, user-defined
// characters) as browsers' EUC-JP reads them.
const char* IconvName(PageEncoding encoding)
{
    switch (encoding) {
    case PageEncoding::Utf8:
        return "UTF-8";
    case PageEncoding::EucJp:
        return "EUC-JP-MS";
    case PageEncoding::ShiftJis:
        break;
    }
    return kCodePage;
}

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

// The result is a view into the argument, and text made up of blanks alone comes back empty.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && html::IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && html::IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The encoding named by a Content-Type value: "text/html; charset=utf-8".
std::string_view CharsetOfContentType(std::string_view content)
{
    // A "charset" with no "=" after it is passed over and the search goes on. In "text/html;
    // charset=utf-8" the word is found at 11, the value starts at 19, and the result is "utf-8".
    for (std::size_t at = 0; at + 7 <= content.size(); ++at) {
        if (!html::StartsWithIgnoringCase(content, at, "charset"))
            continue;
        std::size_t pos = at + 7;
        while (pos < content.size() && html::IsBlank(content[pos]))
            ++pos;
        if (pos >= content.size() || content[pos] != '=')
            continue;
        ++pos;
        while (pos < content.size() && html::IsBlank(content[pos]))
            ++pos;
        if (pos < content.size() && (content[pos] == '"' || content[pos] == '\'')) {
            // A quote that is never closed counts as no declaration at all, unlike in
            // NextAttribute, which takes the rest of the text.
            const std::size_t end = content.find(content[pos], pos + 1);
            if (end == std::string_view::npos)
                return {};
            return content.substr(pos + 1, end - pos - 1);
        }
        std::size_t end = pos;
        while (end < content.size() && content[end] != ';' && !html::IsBlank(content[end]))
            ++end;
        return content.substr(pos, end - pos);
    }
    return {};
}

// The encoding a <meta> element declares, its attributes read from `pos`.
std::string_view MetaDeclaration(std::string_view page, std::size_t& pos)
{
    // The first non-empty charset and content win. They are weighed only after the whole tag is
    // read, so content may stand before or after http-equiv, and a charset attribute beats both
    // wherever it stands. Reading to the end also leaves pos behind the tag for the caller.
    std::string_view charset;
    std::string_view content;
    bool contentTypePragma = false;
    while (const std::optional<html::Attribute> attribute = html::NextAttribute(page, pos)) {
        if (attribute->name == "charset" && charset.empty())
            charset = attribute->value;
        else if (attribute->name == "content" && content.empty())
            content = attribute->value;
        else if (attribute->name == "http-equiv")
            contentTypePragma = contentTypePragma || Lower(TrimBlanks(attribute->value)) == "content-type";
    }
    if (!charset.empty())
        return charset;
    if (contentTypePragma)
        return CharsetOfContentType(content);
    return {};
}

// Where iconv's EUC-JP puts what browsers' EUC-JP does not read back as the
// same character: the user-defined characters of the code page, and those
// IBM extensions that have no place in JIS X 0212, land in rows that browsers
// read as other kanji (two bytes from 0xF5 on) or as nothing (0x8F and a row
// from 0xF3 on).
bool BrowsersMisreadEucJp(std::string_view euc)
{
    // The caller must pass at least one byte, the encoded form of a single character.
    const auto lead = static_cast<unsigned char>(euc[0]);
    if (lead == 0x8F)
        return euc.size() > 1 && static_cast<unsigned char>(euc[1]) >= 0xF3;
    return lead >= 0xF5;
}

// Only characters from lead byte 0xED on (NEC-selected IBM extensions,
// user-defined characters, IBM extensions) can become such forms. The first
// of them that does, or npos.
std::size_t FirstCharMisreadInEucJp(std::string_view sjisText)
{
    // Characters are converted one at a time so that a bad form can be traced to its offset in the
    // Shift-JIS text, the same measure failedAt uses. A character that fails to convert is
    // reported as well.
    std::string euc;
    for (std::size_t at = 0; at < sjisText.size(); at += sjis::CharLength(sjisText, at)) {
        if (static_cast<unsigned char>(sjisText[at]) < 0xED)
            continue;
        euc.clear();
        const std::string_view character = sjisText.substr(at, sjis::CharLength(sjisText, at));
        if (sjis::ConverterOnThisThread(IconvName(PageEncoding::EucJp), kCodePage).Convert(character, euc) !=
                sjis::npos ||
            (!euc.empty() && BrowsersMisreadEucJp(euc)))
            return at;
    }
    return sjis::npos;
}

// The first byte at or after `at` that is not ASCII, or the text's end: eight
// bytes at a time, since pages are mostly markup.
std::size_t SkipAscii(std::string_view text, std::size_t at)
{
    // The mask picks the top bit of each byte, which is clear in ASCII. Since the test only asks
    // whether any of them is set, the machine's byte order doesn't matter; memcpy allows a read
    // from an unaligned address.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (at + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if ((word & kHighBits) != 0)
            break;
        at += 8;
    }
    // Finds the exact byte within the block that stopped the loop above, and covers the last bytes
    // when fewer than eight are left.
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

constexpr bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// These names differ from IconvName's: "EUC-JP" here is "EUC-JP-MS" there, and "Shift_JIS" is
// "CP932". The two sets aren't interchangeable.
std::string_view PageEncodingName(PageEncoding encoding)
{
    switch (encoding) {
    case PageEncoding::Utf8:
        return "UTF-8";
    case PageEncoding::EucJp:
        return "EUC-JP";
    case PageEncoding::ShiftJis:
        break;
    }
    return "Shift_JIS";
}

std::optional<PageEncoding> PageEncodingOfLabel(std::string_view label)
{
    // Entries must be lower case, because the label is lowered before it is compared. The array's
    // size must match the number of entries too: a spare element would have an empty name, and a
    // blank label would match it.
    struct Label {
        std::string_view name;
        PageEncoding encoding;
    };
    // Browsers' labels of the three, and the code page's own names.
    static constexpr std::array<Label, 18> kLabels{{
        {"shift_jis", PageEncoding::ShiftJis},
        {"shift-jis", PageEncoding::ShiftJis},
        {"sjis", PageEncoding::ShiftJis},
        {"x-sjis", PageEncoding::ShiftJis},
        {"ms_kanji", PageEncoding::ShiftJis},
        {"ms932", PageEncoding::ShiftJis},
        {"windows-31j", PageEncoding::ShiftJis},
        {"csshiftjis", PageEncoding::ShiftJis},
        {"cp932", PageEncoding::ShiftJis},
        {"utf-8", PageEncoding::Utf8},
        {"utf8", PageEncoding::Utf8},
        {"unicode-1-1-utf-8", PageEncoding::Utf8},
        {"unicode11utf8", PageEncoding::Utf8},
        {"unicode20utf8", PageEncoding::Utf8},
        {"x-unicode20utf8", PageEncoding::Utf8},
        {"euc-jp", PageEncoding::EucJp},
        {"x-euc-jp", PageEncoding::EucJp},
        {"cseucpkdfmtjapanese", PageEncoding::EucJp},
    }};
    const std::string name = Lower(TrimBlanks(label));
    for (const Label& known : kLabels) {
        if (known.name == name)
            return known.encoding;
    }
    return std::nullopt;
}

std::string DeclaredEncodingLabel(std::string_view page)
{
    std::size_t pos = 0;
    // The limit applies to where a tag starts. A <meta> that opens just inside the span is still
    // read to its end.
    while (pos < kEncodingDeclarationSpan && pos < page.size()) {
        if (page[pos] != '<') {
            ++pos;
            continue;
        }
        // compare cuts the range off at the end of the page, so a "<" among the last bytes is no
        // problem.
        if (page.compare(pos, 4, "<!--") == 0) {
            // The end may overlap the opening: "<!-->" ends at once.
            const std::size_t end = page.find("-->", pos + 2);
            // A comment that is never closed hides the rest of the page, so the search ends
            // without a label.
            if (end == std::string_view::npos)
                return {};
            pos = end + 3;
        } else if (html::OpensTag(page, pos, "<meta")) {
            pos += 5;
            const std::string_view label = MetaDeclaration(page, pos);
            // A <meta> with no label, or a blank one, doesn't end the search. The label is
            // returned as written, blanks included; PageEncodingOfLabel trims it.
            if (!TrimBlanks(label).empty())
                return std::string(label);
        } else if (pos + 1 < page.size() &&
                   (IsAsciiLetter(page[pos + 1]) ||
                    (page[pos + 1] == '/' && pos + 2 < page.size() && IsAsciiLetter(page[pos + 2])))) {
            // Another tag: its attribute values may hold what looks like a
            // comment or a <meta>, so they are read through.
            pos += 2;
            while (pos < page.size() && !html::IsBlank(page[pos]) && page[pos] != '>')
                ++pos;
            // The values are dropped; what counts is that pos ends up behind the tag's real ">".
            // In <a title="<meta charset=euc-jp>"> the quoted text is consumed as one value and
            // isn't taken for a declaration.
            while (html::NextAttribute(page, pos)) {
            }
        } else if (pos + 1 < page.size() && (page[pos + 1] == '!' || page[pos + 1] == '/' || page[pos + 1] == '?')) {
            // Doctypes, processing instructions and "</" without a letter after it have no
            // attributes to read, so they end at the next ">" even if it stands within quotes.
            const std::size_t end = page.find('>', pos + 2);
            if (end == std::string_view::npos)
                return {};
            pos = end + 1;
        } else {
            // A bare "<", as in "a < b", is ordinary text.
            ++pos;
        }
    }
    return {};
}

// Accepts only shortest forms up to U+10FFFF, without surrogates; empty text is valid. For
// example, E3 81 82 has a lead of length 3, a second byte within 80 to BF and a valid third, so i
// moves on by 3, while ED A0 80 fails because A0 is above the 9F allowed after ED.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            i = SkipAscii(text, i);
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80; // bounds of the second byte
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // overlong below
            else if (b == 0xED)
                high = 0x9F; // surrogates above
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F; // beyond U+10FFFF above
        } else {
            // Reached by continuation bytes without a lead, by C0 and C1, which could only start
            // overlong forms, and by F5 and up.
            return false;
        }
        // Has to come before the reads below, which would otherwise run past the end on a
        // character that is cut short.
        if (n - i < length)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

// A byte order mark outranks whatever the page declares. The UTF-16 marks are recognised by name
// but give no PageEncoding, so callers must be ready for an empty one.
DetectedPageEncoding DetectPageEncoding(std::string_view page)
{
    if (page.starts_with("\xEF\xBB\xBF"))
        return {PageEncoding::Utf8, "UTF-8", EncodingSource::byteOrderMark};
    if (page.starts_with("\xFF\xFE"))
        return {std::nullopt, "UTF-16LE", EncodingSource::byteOrderMark};
    if (page.starts_with("\xFE\xFF"))
        return {std::nullopt, "UTF-16BE", EncodingSource::byteOrderMark};
    std::string label = DeclaredEncodingLabel(page);
    // Initialisers in braces run from left to right, so the label is looked up before it is moved
    // from. An unknown label is returned with no encoding; the content isn't consulted in its
    // place.
    if (!label.empty())
        return {PageEncodingOfLabel(label), std::move(label), EncodingSource::declaration};
    // Pure ASCII is valid UTF-8 too, so it is excluded here and falls to Shift-JIS. EUC-JP isn't
    // guessed from the content: it is reported only when declared.
    if (!IsAscii(page) && IsValidUtf8(page))
        return {PageEncoding::Utf8, {}, EncodingSource::content};
    return {PageEncoding::ShiftJis, {}, EncodingSource::content};
}

bool IsAscii(std::string_view text)
{
    return SkipAscii(text, 0) == text.size();
}

// Checks the byte structure, not whether a character is assigned to each code. In every encoding,
// a character cut off by the end of the text fails.
bool IsWellFormed(std::string_view text, PageEncoding encoding)
{
    if (encoding == PageEncoding::Utf8)
        return IsValidUtf8(text);
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (encoding == PageEncoding::EucJp) {
        const auto isRowByte = [](unsigned char c) { return c >= 0xA1 && c <= 0xFE; };
        while (i < n) {
            const unsigned char b = byte(i);
            if (b < 0x80) {
                // SkipAscii may only be called at the start of a character, as here, and moves on
                // at least one byte because b itself is ASCII.
                i = SkipAscii(text, i);
            } else if (b == 0x8E) { // half-width katakana
                if (i + 1 >= n || byte(i + 1) < 0xA1 || byte(i + 1) > 0xDF)
                    return false;
                i += 2;
            } else if (b == 0x8F) { // JIS X 0212
                if (i + 2 >= n || !isRowByte(byte(i + 1)) || !isRowByte(byte(i + 2)))
                    return false;
                i += 3;
            } else if (isRowByte(b)) {
                if (i + 1 >= n || !isRowByte(byte(i + 1)))
                    return false;
                i += 2;
            } else {
                return false;
            }
        }
        return true;
    }
    while (i < n) {
        const unsigned char b = byte(i);
        if (b < 0x80) {
            i = SkipAscii(text, i);
        } else if (b >= 0xA1 && b <= 0xDF) {
            ++i;
        } else if (sjis::IsLeadByte(b)) {
            if (i + 1 >= n)
                return false;
            // A trail byte may be an ASCII value, as in 95 5C, so both bytes are stepped over
            // together. Taken separately, 5C would look like a backslash.
            const unsigned char trail = byte(i + 1);
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                return false;
            i += 2;
        } else {
            return false; // 0x80, 0xA0 and 0xFD to 0xFF begin nothing
        }
    }
    return true;
}

std::optional<PageEncoding> EncodingOfBytes(std::string_view text)
{
    // The order decides when several encodings fit. The EUC-JP bytes A4 A2 also pass as two
    // half-width katakana in Shift-JIS, so Shift-JIS has to come last. ASCII and empty text give
    // UTF-8 here, whereas DetectPageEncoding gives Shift-JIS.
    for (const PageEncoding encoding : {PageEncoding::Utf8, PageEncoding::EucJp, PageEncoding::ShiftJis}) {
        if (IsWellFormed(text, encoding))
            return encoding;
    }
    return std::nullopt;
}

PageTextConversion ShiftJisToPage(std::string_view sjisText, PageEncoding encoding)
{
    PageTextConversion result;
    // Text that stays in Shift-JIS is copied without being checked.
    if (encoding == PageEncoding::ShiftJis) {
        result.text = sjisText;
        return result;
    }
    // Most double-byte characters take three bytes in UTF-8, hence the factor. Half-width katakana
    // grow from one byte to three, so the string may still have to grow.
    result.text.reserve(sjisText.size() * 3 / 2);
    result.failedAt = sjis::ConverterOnThisThread(IconvName(encoding), kCodePage).Convert(sjisText, result.text);
    // Runs only after a full conversion, so an earlier failure keeps its offset. When a misread
    // character is found, text already holds the whole result, so callers must go by failedAt and
    // not by whether there is text.
    if (encoding == PageEncoding::EucJp && result.Converted())
        result.failedAt = FirstCharMisreadInEucJp(sjisText);
    return result;
}

PageTextConversion PageToShiftJis(std::string_view pageText, PageEncoding encoding)
{
    PageTextConversion result;
    if (encoding == PageEncoding::ShiftJis) {
        result.text = pageText;
        return result;
    }
    // The page's size is enough, since no character takes more bytes in code page 932 than in
    // UTF-8 or EUC-JP.
    result.text.reserve(pageText.size());
    result.failedAt = sjis::ConverterOnThisThread(kCodePage, IconvName(encoding)).Convert(pageText, result.text);
    return result;
}

std::size_t FindInPage(PageEncoding encoding, std::string_view text, std::string_view needle, std::size_t from)
{
    // Shift-JIS has its own search because a trail byte can equal an ASCII character. In UTF-8 and
    // EUC-JP the bytes of a multibyte character are all 0x80 or above, so an ASCII needle can't
    // match inside one.
    if (encoding == PageEncoding::ShiftJis)
        return sjis::Find(text, needle, from);
    return sjis::FindBytes(text, needle, from);
}
