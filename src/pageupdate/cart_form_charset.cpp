#include "pageupdate/cart_form_charset.h"

#include "text/html_scan.h"

namespace {

// The last "<form" tag that opens before `before`, or npos. Byte-wise: the
// page is not in Shift-JIS, so every "<" byte is a "<".
std::size_t LastFormTag(std::string_view block, std::size_t before)
{
    for (std::size_t at = before; at-- > 0;) {
        if (block[at] == '<' && html::OpensTag(block, at, "<form"))
            return at;
    }
    return std::string_view::npos;
}

bool ClosesFormBetween(std::string_view block, std::size_t from, std::size_t to)
{
    for (std::size_t at = from; at < to; ++at) {
        if (block[at] == '<' && html::StartsWithIgnoringCase(block, at, "</form"))
            return true;
    }
    return false;
}

} // namespace

void DeclareCartCharset(std::string& block, std::size_t hiddenDataAt, PageEncoding encoding)
{
    if (encoding == PageEncoding::ShiftJis)
        return;
    const std::size_t tag = LastFormTag(block, hiddenDataAt);
    if (tag == std::string::npos)
        return;
    constexpr std::size_t kNameLength = 5; // "<form"
    std::size_t pos = tag + kNameLength;
    while (const std::optional<html::Attribute> attribute = html::NextAttribute(block, pos)) {
        if (attribute->name == "accept-charset")
            return;
    }
    // The section must lie behind the tag, inside the form it opens.
    if (pos > hiddenDataAt || ClosesFormBetween(block, pos, hiddenDataAt))
        return;
    block.insert(tag + kNameLength, kCartCharsetAttribute);
}
