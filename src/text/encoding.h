#pragma once
// Conversion between Shift-JIS (code page 932) and UTF-8.
//
// Program text stays Shift-JIS; these are used only where something outside
// needs Unicode: the toolkit's controls, file names on a UTF-8 file system,
// and the readable UTF-8 literals of our own messages.

#include <optional>
#include <string>
#include <string_view>

namespace sjis {

// Shift-JIS to UTF-8. Bytes that are not valid Shift-JIS become U+FFFD, so
// that damaged text can still be shown.
std::string ToUtf8(std::string_view sjisText);

// True when every byte sequence of the text is a Shift-JIS character.
bool IsValid(std::string_view sjisText);

// Shift-JIS as text in another encoding that iconv knows by `encoding`
// ("UTF-8", "EUC-JP", ...), for showing only: a character the encoding
// cannot show, or a byte that is no Shift-JIS, becomes "?".
std::string ToDisplayEncoding(std::string_view sjisText, const std::string& encoding);

// UTF-8 to Shift-JIS; nothing when the text holds a character that Shift-JIS
// cannot represent, or is not valid UTF-8.
std::optional<std::string> FromUtf8(std::string_view utf8Text);

} // namespace sjis

// A UTF-8 literal of our own (a message, a caption) as Shift-JIS. Every such
// literal is representable; one that is not is a programming error and aborts.
std::string Sjis(std::string_view utf8Literal);
