#include "ui/wx/wx_text.h"

#include "text/encoding.h"
#include "text/sjis.h"

namespace {

// A byte that is no Shift-JIS character (a text cut inside a character, a
// stray byte from a damaged file) travels through the toolkit as a character
// of a private-use range that Shift-JIS has no mapping for, and comes back as
// the same byte: a text the program shows and reads back is never changed.
// Such bytes are always 0x80 or above.
constexpr unsigned kStrayByteBase = 0xF700;

bool IsStrayByteChar(wxUniChar c)
{
    return c.GetValue() >= kStrayByteBase + 0x80 && c.GetValue() <= kStrayByteBase + 0xFF;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // what the converter puts for a bad byte

wxString FromUtf8(const std::string& utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString EscapedToWx(const std::string& sjisText)
{
    const std::string utf8 = sjis::ToUtf8(sjisText);
    if (utf8.find(kReplacement) == std::string::npos)
        return FromUtf8(utf8);
    wxString out;
    for (std::size_t pos = 0; pos < sjisText.size();) {
        const std::size_t length = sjis::CharLength(sjisText, pos);
        const std::string piece = sjis::ToUtf8(std::string_view(sjisText).substr(pos, length));
        if (piece.find(kReplacement) == std::string::npos) {
            out += FromUtf8(piece);
            pos += length;
        } else {
            // The first byte is no character: it goes alone, the rest is read again.
            out += wxUniChar(kStrayByteBase + static_cast<unsigned char>(sjisText[pos]));
            ++pos;
        }
    }
    return out;
}

std::optional<std::string> UnescapedFromWx(const wxString& text)
{
    const auto convert = [](const wxString& part) {
        const wxScopedCharBuffer utf8 = part.utf8_str();
        return sjis::FromUtf8(std::string_view(utf8.data(), utf8.length()));
    };
    bool hasStrayBytes = false;
    for (const wxUniChar c : text)
        hasStrayBytes = hasStrayBytes || IsStrayByteChar(c);
    if (!hasStrayBytes)
        return convert(text);
    std::string out;
    wxString run;
    for (const wxUniChar c : text) {
        if (!IsStrayByteChar(c)) {
            run += c;
            continue;
        }
        const std::optional<std::string> converted = convert(run);
        if (!converted)
            return std::nullopt;
        out += *converted;
        run.clear();
        out += static_cast<char>(c.GetValue() - kStrayByteBase);
    }
    const std::optional<std::string> converted = convert(run);
    if (!converted)
        return std::nullopt;
    return out + *converted;
}

} // namespace

wxString ToWx(const std::string& sjisText, bool lineFeeds)
{
    return EscapedToWx(lineFeeds ? sjis::ReplaceAll(sjisText, "\r\n", "\n") : sjisText);
}

std::optional<std::string> FromWx(const wxString& text, bool lineFeeds)
{
    std::optional<std::string> sjisText = UnescapedFromWx(text);
    if (sjisText && lineFeeds) {
        // Normalise first, so that a CR LF the toolkit kept is not doubled.
        *sjisText = sjis::ReplaceAll(sjis::ReplaceAll(*sjisText, "\r\n", "\n"), "\n", "\r\n");
    }
    return sjisText;
}
