#include "text/line_wrap.h"

#include "text/encoding.h"
#include "text/sjis.h"

#include <vector>

namespace sjis {

namespace {

// Characters that may not begin a line, and the punctuation among them that
// hangs past the line's end rather than taking the character before it along.
const std::string& NoLineStart()
{
    static const std::string chars = Sjis("、。，．・：；？！゛゜ヽヾゝゞ々ー）〕］｝〉》」』】’”"
                                          "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ") +
                                     ")]},.!?:;" + Sjis("｡､｣･ｰﾞﾟ");
    return chars;
}

const std::string& Hanging()
{
    static const std::string chars = Sjis("、。，．") + ",." + Sjis("｡､");
    return chars;
}

const std::string& NoLineEnd()
{
    static const std::string chars = Sjis("（〔［｛〈《「『【‘“") + "([{" + Sjis("｢");
    return chars;
}

bool IsOneOf(std::string_view unit, const std::string& set)
{
    for (std::size_t at = 0; at < set.size(); at += CharLength(set, at))
        if (std::string_view(set).substr(at, CharLength(set, at)) == unit)
            return true;
    return false;
}

bool IsWordByte(char c)
{
    return c > ' ' && c < 0x7F;
}

// The paragraph cut into what may not be split: single characters, and runs
// of printable ASCII.
std::vector<std::string_view> Units(std::string_view paragraph)
{
    std::vector<std::string_view> units;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        std::size_t end = at + CharLength(paragraph, at);
        if (end == at + 1 && IsWordByte(paragraph[at]))
            while (end < paragraph.size() && IsWordByte(paragraph[end]))
                ++end;
        units.push_back(paragraph.substr(at, end - at));
        at = end;
    }
    return units;
}

void WrapParagraph(std::string_view paragraph, int maxColumns, std::string& out)
{
    std::vector<std::string_view> line; // the units of the line being filled
    int width = 0;
    auto flush = [&] {
        while (!line.empty() && line.back() == " ")
            line.pop_back();
        for (std::string_view u : line)
            out += u;
        out += '\n';
        line.clear();
        width = 0;
    };
    auto add = [&](std::string_view unit) {
        if (line.empty() && unit == " ")
            return; // a blank that ended up at a line's start
        line.push_back(unit);
        width += Columns(unit);
    };
    for (std::string_view unit : Units(paragraph)) {
        const int w = Columns(unit);
        if (w > maxColumns && unit.size() > 1 && !IsLeadByte(static_cast<unsigned char>(unit[0]))) {
            // A word longer than a line is broken where the line ends.
            for (std::size_t i = 0; i < unit.size(); ++i) {
                if (width + 1 > maxColumns)
                    flush();
                add(unit.substr(i, 1));
            }
            continue;
        }
        if (width + w <= maxColumns || line.empty()) {
            add(unit);
            continue;
        }
        if (IsOneOf(unit, Hanging())) {
            add(unit);
            flush();
            continue;
        }
        // What moves down with the unit: the character before a closing one,
        // and an opening bracket that would end the line.
        std::vector<std::string_view> carried;
        if (IsOneOf(unit, NoLineStart()) && line.size() > 1) {
            carried.push_back(line.back());
            line.pop_back();
        }
        while (line.size() > 1 && IsOneOf(line.back(), NoLineEnd())) {
            carried.insert(carried.begin(), line.back());
            line.pop_back();
        }
        flush();
        for (std::string_view c : carried)
            add(c);
        add(unit);
    }
    for (std::string_view u : line)
        out += u;
}

} // namespace

int Columns(std::string_view text)
{
    int columns = 0;
    for (std::size_t at = 0; at < text.size(); at += CharLength(text, at))
        columns += static_cast<int>(CharLength(text, at));
    return columns;
}

std::string WrapLines(std::string_view text, int maxColumns)
{
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = FindFirstOf(text, "\n", start);
        WrapParagraph(text.substr(start, end == npos ? npos : end - start), maxColumns, out);
        if (end == npos)
            return out;
        out += '\n';
        start = end + 1;
    }
}

} // namespace sjis
