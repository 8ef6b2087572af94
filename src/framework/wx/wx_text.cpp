/*
 * Carries text between the program's Shift-JIS strings and wxString by way of UTF-8, swapping CR
 * LF and LF on request.
 */
#include "framework/wx/wx_text.h"

#include "text/encoding.h"
#include "text/sjis.h"

wxString ToWx(const std::string& sjisText, bool lineFeeds)
{
    const std::string utf8 = sjis::ToUtf8(lineFeeds ? sjis::ReplaceAll(sjisText, "\r\n", "\n") : sjisText);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

std::optional<std::string> FromWx(const wxString& text, bool lineFeeds)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::optional<std::string> sjisText = sjis::FromUtf8(std::string_view(utf8.data(), utf8.length()));
    if (sjisText && lineFeeds) {
        // Normalise first, so that a CR LF the toolkit kept is not doubled.
        *sjisText = sjis::ReplaceAll(sjis::ReplaceAll(*sjisText, "\r\n", "\n"), "\n", "\r\n");
    }
    // Empty when sjis::FromUtf8 gave nothing, so a caller must check before using the text.
    return sjisText;
}
