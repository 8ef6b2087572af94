#pragma once
// What a product's order button posts to the cart with the server's product
// management off, written out from the product for the tests to compare with
// what the stand-in cart received.

#include "cart_order.h"
#include "catalogue/product.h"
#include "text/encoding.h"

#include <string>
#include <vector>

using OrderFields = std::vector<CartOrder::Field>;

// ITM, NAM and PRC always; TAX when the tax mode is not 0 and the product
// has a tax of its own; RAT and CAT when the product has them. Values as
// Shift-JIS text, in the order the block writes its inputs.
inline OrderFields ExpectedOrderFields(CProduct p, int taxMode)
{
    OrderFields fields = {{"ITM", p.GetId()}, {"NAM", p.GetName()}, {"PRC", p.GetPrice()}};
    if (taxMode != 0 && !p.GetTax().empty())
        fields.emplace_back("TAX", p.GetTax());
    if (!p.GetRate().empty())
        fields.emplace_back("RAT", p.GetRate());
    if (!p.GetCategory().empty())
        fields.emplace_back("CAT", p.GetCategory());
    return fields;
}

// The fields one a line, readable, for a failure message.
inline std::string DescribeOrderFields(const OrderFields& fields)
{
    std::string text;
    for (const auto& [name, value] : fields)
        text += "  " + sjis::ToUtf8(name) + "=" + sjis::ToUtf8(value) + "\n";
    return text;
}
