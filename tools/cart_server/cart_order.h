#pragma once
// An order as the stand-in cart receives it from a product block's order
// button: the form fields, decoded from the form's encoding into Shift-JIS
// text, the program's own encoding.
//
// Forms arrive as application/x-www-form-urlencoded bytes. A browser encodes
// them in the page's encoding unless the form names another in its
// accept-charset; a form that holds a hidden input named "_charset_" gets that
// encoding's name filled in, and the cart decodes by it. Without one the cart
// expects Shift_JIS, as the hosted carts do.
//
// The same record is written to a file by the server and read back by the
// test that started it, in the form of FormatOrder.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CartOrder {
    using Field = std::pair<std::string, std::string>; // name, value

    std::string method;        // "POST" or "GET"
    std::string path;          // e.g. "/store42/cart.cgi"
    std::string charset;       // the encoding the form was decoded from, e.g. "Shift_JIS"
    std::string error;         // why the cart refused the order; empty when it took it
    std::vector<Field> fields; // in the order posted; Shift-JIS text

    // The value of the first field named `name`; nothing when there is none.
    std::optional<std::string> Value(std::string_view name) const;
};

// Splits a urlencoded body into name and value bytes: "+" is a blank, "%XX"
// the byte XX. A "%" without two hex digits stays as it is.
std::vector<CartOrder::Field> SplitForm(std::string_view body);

// The canonical name of a charset label ("shift_jis", "windows-31j", "utf8",
// ...): "Shift_JIS", "UTF-8" or "EUC-JP"; nothing for any other.
std::optional<std::string> CanonicalCharset(std::string_view label);

// The order that `body` makes. `contentType` may name a charset; a
// "_charset_" field takes precedence over it. A body in an encoding the cart
// does not know, or with a value that is no valid text in its encoding or has
// no Shift-JIS form, gives an order with `error` set and no fields.
CartOrder DecodeOrder(std::string method, std::string path, std::string_view body, std::string_view contentType);

// The record of an order: "METHOD PATH", "charset NAME", "error TEXT" (when
// refused), then one "NAME=VALUE" line per field with the value bytes
// percent-encoded (all but letters, digits and "-._~").
std::string FormatOrder(const CartOrder& order);
std::optional<CartOrder> ParseOrder(std::string_view record);
