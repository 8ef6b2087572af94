/*
 * Each pass converts up to the next bad byte, writes the replacement, and resumes one byte later.
 */
#include "text/converter.h"

#include "text/sjis.h"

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

} // namespace sjis
