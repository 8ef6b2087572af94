#pragma once
// The encoding of a web page that the program rewrites, and the conversion of
// the program's Shift-JIS text into it and back.
//
// Saved pages come in Shift-JIS, the program's own encoding, or in UTF-8 or
// EUC-JP when a later editor saved them so. Each of the three keeps ASCII
// bytes for ASCII characters; in UTF-8 and EUC-JP no byte of a multibyte
// character is below 0x80, so on such pages an ASCII marker is found by a
// plain byte search, while on a Shift-JIS page a second byte can be ASCII
// and the search must keep to character boundaries.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class PageEncoding { ShiftJis, Utf8, EucJp };

// The name browsers know the encoding by: "Shift_JIS", "UTF-8", "EUC-JP".
std::string_view PageEncodingName(PageEncoding encoding);

// The encoding an encoding label names ("utf8", "Windows-31J", " euc-jp "),
// compared without regard to ASCII case and surrounding blanks as browsers
// compare them; nothing for a label of an encoding the program does not
// handle.
std::optional<PageEncoding> PageEncodingOfLabel(std::string_view label);

// How a page came to be taken in its encoding.
enum class EncodingSource {
    byteOrderMark, // the page begins with one
    declaration,   // a <meta> element names it
    content,       // the page names none: its bytes decided
};

struct DetectedPageEncoding {
    // Nothing when the page is in an encoding the program does not handle.
    std::optional<PageEncoding> encoding;
    // How the page named its encoding: the label of its byte order mark
    // ("UTF-8", "UTF-16LE", "UTF-16BE") or of its declaration, as written;
    // empty when it names none.
    std::string label;
    EncodingSource source = EncodingSource::content;
};

// How many bytes from the top of a page a declaration of its encoding is
// looked for in, as browsers look.
inline constexpr std::size_t kEncodingDeclarationSpan = 1024;

// The encoding of `page`: a byte order mark decides first; then the first
// <meta charset="..."> or <meta http-equiv="Content-Type" content="...;
// charset=..."> that starts within the top of the page, outside comments;
// then a page whose bytes are valid UTF-8 and not all ASCII is UTF-8. Any
// other page is Shift-JIS.
DetectedPageEncoding DetectPageEncoding(std::string_view page);

// The label of the first encoding declaration of a <meta> element in the top
// of `page`, as written; empty when there is none.
std::string DeclaredEncodingLabel(std::string_view page);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// True when no byte of `text` is above 0x7F.
bool IsAscii(std::string_view text);

// True when the bytes of `text` are well-formed in `encoding`: every lead
// byte followed by what that encoding lets follow it. Characters are not
// looked up, so user-defined and unassigned codes count as well-formed.
bool IsWellFormed(std::string_view text, PageEncoding encoding);

// What the bytes of a page that is not all ASCII are, judged from them alone:
// UTF-8 when they are well-formed UTF-8; else EUC-JP when they are
// well-formed EUC-JP (Japanese text in Shift-JIS always holds bytes that
// EUC-JP never uses: the hiragana's and the punctuation's lead bytes); else
// Shift-JIS when they are well-formed Shift-JIS. Nothing when none fits.
std::optional<PageEncoding> EncodingOfBytes(std::string_view text);

struct PageTextConversion {
    std::string text; // the converted text; what was converted so far on failure
    // Where in the input the first character begins that could not be
    // converted (invalid in its encoding, or without a form in the other);
    // npos when the whole text was converted.
    std::size_t failedAt = std::string::npos;

    bool Converted() const { return failedAt == std::string::npos; }
};

// Shift-JIS text in the page's encoding; Shift-JIS text is taken as it is.
// In EUC-JP a character fails also when browsers would read its EUC-JP form
// as another character or none (user-defined characters, and IBM extensions
// such as "ⅰ" that JIS X 0212 lacks); NEC's row ("①", "㈱") and the IBM
// kanji that JIS X 0212 holds are written.
PageTextConversion ShiftJisToPage(std::string_view sjisText, PageEncoding encoding);

// Text of a page in the program's Shift-JIS.
PageTextConversion PageToShiftJis(std::string_view pageText, PageEncoding encoding);

// First occurrence of `needle` at or after `from` in page text, or npos: by
// the Shift-JIS rules of sjis::Find on a Shift-JIS page, byte for byte on the
// others. `from` must lie on a character boundary.
std::size_t FindInPage(PageEncoding encoding, std::string_view text, std::string_view needle, std::size_t from = 0);
