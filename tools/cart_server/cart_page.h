#pragma once
// What the stand-in cart shows: the page a visitor sees after pressing an
// order button, and the list of every order so far for the tests.

#include "cart_order.h"

#include <string>
#include <vector>

// The cart page (Shift-JIS HTML): the fields received, one row each, or why
// the order was refused.
std::string CartPage(const CartOrder& order);

// Every order as a JSON array (UTF-8): method, path, charset, error and the
// fields as [name, value] pairs.
std::string OrdersJson(const std::vector<CartOrder>& orders);
