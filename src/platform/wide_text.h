#pragma once
// Windows only (wide_text_win32.cpp): the program's Shift-JIS text as the
// UTF-16 text of the system's wide-character calls, and back. Code page 932
// whatever the system's own code page is, so that names and messages are the
// same on every Windows.

#include <optional>
#include <string>
#include <string_view>

namespace wide_text {

// Bytes that are no Shift-JIS become U+FFFD.
std::wstring FromShiftJis(std::string_view sjisText);

// Nothing when a character has no Shift-JIS form (no look-alike is taken).
std::optional<std::string> ToShiftJis(std::wstring_view wideText);

} // namespace wide_text
