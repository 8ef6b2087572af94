#include "text/converter.h"

#include "text/sjis.h"

#include <memory>
#include <vector>

namespace sjis {
void CConverter::ConvertReplacing(std::string_view in, std::string& out, std::string_view replacement)
{
    while (true) {
        const std::size_t bad = Convert(in, out);
        if (bad == npos)
            return;
        out += replacement;
        in.remove_prefix(bad + 1);
    }
}

CConverter& ConverterOnThisThread(const char* to, const char* from)
{
    struct Entry {
        std::string to;
        std::string from;
        std::unique_ptr<CConverter> converter;
    };
    // A handful of pairs at most: a list is the quickest lookup.
    thread_local std::vector<Entry> converters;
    for (Entry& entry : converters) {
        if (entry.to == to && entry.from == from)
            return *entry.converter;
    }
    converters.push_back({to, from, std::make_unique<CConverter>(to, from)});
    return *converters.back().converter;
}

} // namespace sjis
