// The stand-in cart over HTTP: it takes an order post, answers with a cart
// page listing the fields, and the test that started it reads the order back.

#include "cart_server_process.h"

#include "text/encoding.h"

#include <httplib.h>

#include <gtest/gtest.h>

namespace {

CartServerOptions WithCart()
{
    CartServerOptions options;
    options.cart = true;
    return options;
}

TEST(CartListener, TakesAnOrderAndListsItsFieldsOnTheCartPage)
{
    CartServerProcess server(WithCart());
    ASSERT_GT(server.CartPort(), 0);
    httplib::Client client("127.0.0.1", server.CartPort());

    // 宇治抹茶 <&> in Shift-JIS
    const auto reply = client.Post("/store42/cart.cgi", "ITM=T-102&NAM=%89F%8E%A1%96%95%92%83+%3C%26%3E&PRC=1500",
                                   "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html; charset=Shift_JIS");
    EXPECT_NE(reply->body.find("<tr data-name=\"NAM\">"), std::string::npos);
    EXPECT_NE(reply->body.find(Sjis("宇治抹茶 &lt;&amp;&gt;")), std::string::npos) << sjis::ToUtf8(reply->body);

    // An order by GET, with its fields in the query.
    ASSERT_TRUE(client.Get("/myshop/cart.cgi?ITM=A&NAM=%82%A0"));

    const std::vector<CartOrder> orders = server.Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].path, "/store42/cart.cgi");
    EXPECT_EQ(orders[0].fields,
              (std::vector<CartOrder::Field>{{"ITM", "T-102"}, {"NAM", Sjis("宇治抹茶 <&>")}, {"PRC", "1500"}}));
    EXPECT_EQ(orders[1].method, "GET");
    EXPECT_EQ(orders[1].path, "/myshop/cart.cgi");
    EXPECT_EQ(orders[1].Value("NAM"), Sjis("あ"));

    const auto json = client.Get("/orders.json");
    ASSERT_TRUE(json);
    EXPECT_NE(json->body.find("[\"NAM\",\"宇治抹茶 <&>\"]"), std::string::npos) << json->body;
    // Uploads still go to the server's own port, not to the cart.
    EXPECT_TRUE(server.Requests().empty());
}

TEST(CartListener, RefusesAnOrderItCannotReadAndSaysWhy)
{
    CartServerProcess server(WithCart());
    httplib::Client client("127.0.0.1", server.CartPort());
    const auto reply =
        client.Post("/s/cart.cgi", "_charset_=UTF-8&NAM=%F0%9F%8D%B5", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
    EXPECT_NE(reply->body.find("field NAM is no UTF-8 text"), std::string::npos);
    const std::vector<CartOrder> orders = server.Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].error, "field NAM is no UTF-8 text with a Shift_JIS form");

    EXPECT_EQ(client.Get("/elsewhere.html")->status, 404);
}

} // namespace
