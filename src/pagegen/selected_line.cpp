#include "pagegen/selected_line.h"

#include "text/sjis.h"

namespace {

// Product numbers are at most this long (the product file's slot).
constexpr std::size_t kColumnBytes = 64;

std::string PadRight(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

} // namespace

std::string FormatSelectedLine(const std::string& id, const std::string& name)
{
    const std::string line = PadRight(id, kColumnBytes) + ' ' + PadRight(name, kColumnBytes);
    return std::string(sjis::WholeCharPrefix(line, kSelectedLineMaxBytes));
}

std::string SelectedLineProductId(const std::string& line)
{
    std::string id = line.substr(0, kColumnBytes);
    const std::size_t end = id.find_last_not_of(' ');
    id.erase(end == std::string::npos ? 0 : end + 1);
    return id;
}
