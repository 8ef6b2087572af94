#pragma once
// What a product's order button posts to the cart with the server's product
// management off, written out from the product for the tests to compare with
// what the stand-in cart received.

#include "cart_order.h"
#include "cart_server_process.h"
#include "catalogue/product.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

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

// The stand-in cart that takes orders, alive for as long as a browser test
// may run.
inline CartServerOptions OrderTakingCart()
{
    CartServerOptions options;
    options.cart = true;
    options.lifetimeSeconds = 280;
    return options;
}

// Each order the cart took, in turn, was posted to `cartPath` in Shift-JIS
// with exactly the fields of the product at its place in `products`.
inline void ExpectOrdersOf(const std::vector<CartOrder>& orders, const std::vector<CProduct>& products,
                           const std::string& cartPath, int taxMode)
{
    ASSERT_EQ(orders.size(), products.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE("order " + std::to_string(i + 1) + " (" + products[i].GetId() + ")");
        const CartOrder& order = orders[i];
        EXPECT_EQ(order.error, "");
        EXPECT_EQ(order.method, "POST");
        EXPECT_EQ(order.path, cartPath);
        EXPECT_EQ(order.charset, "Shift_JIS");
        const OrderFields expected = ExpectedOrderFields(products[i], taxMode);
        EXPECT_EQ(order.fields, expected) << "received:\n"
                                          << DescribeOrderFields(order.fields) << "expected:\n"
                                          << DescribeOrderFields(expected);
    }
}
