#pragma once
// The encoding in which a product block's order form reaches the cart.
//
// The hosted carts, and the stand-in cart of the tests, read an order as
// Shift_JIS. A browser sends a form in its page's encoding unless the form's
// accept-charset names another, so a block on a page in another encoding
// reaches the cart with the same text only when its form asks for Shift_JIS.
// A block on a Shift-JIS page needs nothing and gets nothing.

#include "text/page_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

// The text that asks a form for Shift_JIS, as written behind "<form".
inline constexpr std::string_view kCartCharsetAttribute = " accept-charset=\"Shift_JIS\"";

// Makes the form around the hidden-data section that begins at `hiddenDataAt`
// of `block` (a block of a page in `encoding`) post Shift_JIS: the last
// "<form" tag before the section, unless a "</form" closes it first, gets
// kCartCharsetAttribute when it declares no accept-charset of its own. A form
// that names one is the author's and is left as it is; so is a block on a
// Shift-JIS page, and one whose form is not inside it.
void DeclareCartCharset(std::string& block, std::size_t hiddenDataAt, PageEncoding encoding);
