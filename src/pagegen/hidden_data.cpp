#include "pagegen/product_html.h"

#include "text/sjis.h"

#include <string_view>

namespace {

// The value is escaped: browsers decode the entities again before they submit
// the form, so the cart receives the value whole even when it holds a quote.
void AppendHiddenInput(std::string& out, std::string_view name, std::string_view value)
{
    out += "<input type=\"hidden\" name=\"";
    out += name;
    out += "\" value=\"";
    sjis::AppendHtmlEscaped(out, value);
    out += "\">\n";
}

} // namespace

std::string BuildHiddenData(const CProduct& product, int stock, TaxRounding taxMode)
{
    CProduct p = product; // the price, tax and rate getters strip blanks in place
    std::string out;
    AppendHiddenInput(out, "ITM", p.GetId());
    AppendHiddenInput(out, "NAM", p.GetName());
    // With the server's product management on, the cart takes price, tax,
    // rate and category from the server; only the identity is posted.
    if (stock != 0)
        return out;
    AppendHiddenInput(out, "PRC", p.GetPrice());
    if (AddsTax(taxMode) && !p.GetTax().empty())
        AppendHiddenInput(out, "TAX", p.GetTax());
    if (!p.GetRate().empty())
        AppendHiddenInput(out, "RAT", p.GetRate());
    if (!p.GetCategory().empty())
        AppendHiddenInput(out, "CAT", p.GetCategory());
    return out;
}
