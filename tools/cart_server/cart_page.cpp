/*
 * Renders orders in two forms: one order as a Shift-JIS HTML page, and a list of orders as UTF-8
 * JSON. The page copies the order's text through HTML escaping without changing its encoding,
 * whereas the JSON converts field names and values to UTF-8 before quoting them. Both functions
 * only read the orders and return a finished string.
 */
#include "cart_page.h"

#include "text/encoding.h"
#include "text/sjis.h"

#include <cstdio>

namespace {

std::string EscapeHtml(const std::string& text)
{
    std::string out;
    sjis::AppendHtmlEscaped(out, text);
    return out;
}

std::string JsonString(const std::string& utf8)
{
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xE3 is negative and would pass the test
        // below 0x20; as unsigned it is copied unchanged.
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", b);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string CartPage(const CartOrder& order)
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"Shift_JIS\">\n<title>" +
                       Sjis("カート") + "</title>\n</head>\n<body style=\"font-family:sans-serif;margin:24px;\">\n";
    if (!order.error.empty()) {
        page += "<h1 id=\"refused\">" + Sjis("ご注文を受け付けられませんでした") + "</h1>\n<p id=\"reason\">" +
                EscapeHtml(order.error) + "</p>\n";
    } else {
        page += "<h1 id=\"accepted\">" + Sjis("カートに入りました") + "</h1>\n";
        page += "<table id=\"cart\" style=\"border-collapse:collapse;\">\n";
        for (const CartOrder::Field& field : order.fields)
            page += "<tr data-name=\"" + EscapeHtml(field.first) + "\"><th style=\"text-align:left;padding:4px 12px;" +
                    "border:1px solid #ccc;\">" + EscapeHtml(field.first) +
                    "</th><td style=\"padding:4px 12px;border:1px solid #ccc;\">" + EscapeHtml(field.second) +
                    "</td></tr>\n";
        page += "</table>\n";
    }
    page += "<p id=\"received\">" + EscapeHtml(order.method + " " + order.path + " (" + order.charset + ")") +
            "</p>\n</body>\n</html>\n";
    return page;
}

std::string OrdersJson(const std::vector<CartOrder>& orders)
{
    std::string json = "[";
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const CartOrder& order = orders[i];
        // The comma precedes each order but the first, so none trails; an empty list still gives a
        // valid array.
        json += i ? ",\n" : "\n";
        json += "{\"method\":" + JsonString(order.method) + ",\"path\":" + JsonString(order.path) +
                ",\"charset\":" + JsonString(order.charset) + ",\"error\":" + JsonString(order.error) + ",\"fields\":[";
        for (std::size_t f = 0; f < order.fields.size(); ++f) {
            json += f ? "," : "";
            // Conversion must precede escaping: a Shift-JIS trail byte can be 0x5C, the backslash,
            // which JsonString would double and so break the character.
            json += "[" + JsonString(sjis::ToUtf8(order.fields[f].first)) + "," +
                    JsonString(sjis::ToUtf8(order.fields[f].second)) + "]";
        }
        json += "]}";
    }
    return json + "\n]\n";
}
