/*
 * Fills and clears item sections with nothing remembered between calls. Placing searches the page
 * for a section, adds the layout if there is none, and then commits the filled page or a message
 * word. Removal repeats until no section is left to take out.
 */
#include "pagegen/plain_composition.h"

#include "text/sjis.h"

namespace {

// Both section markers are 8 bytes long; the offsets of 8 below skip exactly one marker.
const std::string kOpen = "%ITEMST%";
const std::string kClose = "%ITEMED%";
const std::string kSlot = "%SHOHIN%";

// Start of the character that ends at `end`, walking from the text's start.
std::size_t StartOfCharBefore(const std::string& text, std::size_t end)
{
    std::size_t pos = 0;
    std::size_t last = 0;
    while (pos < end) {
        last = pos;
        pos += sjis::CharLength(text, pos);
    }
    return last;
}

} // namespace

void PlainPlace(const std::string& layout, PlainOutcome& out, const std::string& block)
{
    // Work on a copy: a layout appended before a failed search must not stay in the page.
    std::string w = out.page;
    std::size_t b = sjis::Find(w, kOpen);
    if (b == sjis::npos) {
        w += layout;
        b = sjis::Find(w, kOpen);
    }
    if (b == sjis::npos) {
        out.messages.push_back("format");
        return;
    }
    const std::string rest = w.substr(b + 8);
    const std::size_t d = sjis::Find(rest, kClose);
    if (d == sjis::npos) {
        out.messages.push_back("format");
        return;
    }
    // Drops the whole character before the closing marker, so "(%SHOHIN%)\n" becomes "(%SHOHIN%)".
    std::string item = rest.substr(0, d == 0 ? 0 : StartOfCharBefore(rest, d));
    if (sjis::Find(item, kSlot) == sjis::npos) {
        out.messages.push_back("store");
        return;
    }
    out.page = w.substr(0, b) + sjis::ReplaceAll(item, kSlot, block) + rest.substr(d + 8);
}

std::string PlainRemove(std::string text)
{
    for (std::size_t b = sjis::Find(text, kOpen); b != sjis::npos; b = sjis::Find(text, kOpen)) {
        const std::size_t c = sjis::Find(text, kClose);
        // With the closing marker first, joining the two parts would repeat text instead of
        // removing it.
        if (c == sjis::npos || c < b)
            break;
        text = text.substr(0, b == 0 ? 0 : StartOfCharBefore(text, b)) + text.substr(c + 8);
    }
    return text;
}

std::string PlainMessageKind(const std::string& utf8Text)
{
    return utf8Text == "テンプレートのフォーマットが間違っています。" ? "format" : "store";
}
