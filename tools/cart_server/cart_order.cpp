/*
 * Turns the raw body of a submitted form into an order whose names and values are Shift-JIS, and
 * carries orders to and from a line-based text record. Decoding runs in a fixed sequence: the body
 * is split at its separators, each part is percent-decoded to bytes, the charset is settled, and
 * only then are the bytes converted. A failure is kept in the order's error text rather than
 * thrown. Record writing and reading mirror each other through the same percent coding, which
 * keeps separators and line breaks inside the data from being taken for structure.
 */
#include "cart_order.h"

#include "text/encoding.h"
#include "text/page_encoding.h"

#include <sstream>

namespace {

// Gives -1 for anything that is no hex digit, which lets PercentDecode test both digits before
// using them.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Malformed escapes stay as they are: "100%" and "%4" come out unchanged, while "%41+b" gives "A
// b". The result is raw bytes in whatever charset the sender used.
std::string PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string PercentEncode(std::string_view bytes)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // Unsigned, since a negative char would index outside the digit table below. Byte 0x82
        // gives 8 and 2, so "%82".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

// Changes ASCII letters only and keeps the length. Not for Shift-JIS text, where the second byte
// of a character may lie in the range A to Z.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Quotes count as blanks, so a quoted charset value loses them too.
std::string Trim(std::string_view text)
{
    const char* blanks = " \t\"";
    const std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, text.find_last_not_of(blanks) - begin + 1));
}

// Decoded strictly by the program's own converter: nothing when a byte
// sequence is invalid or a character has no Shift-JIS form.
std::optional<std::string> ToShiftJis(std::string_view bytes, const std::string& charset)
{
    if (charset == "Shift_JIS") {
        // Already the cart's text; it only has to be valid.
        if (!sjis::IsValid(bytes))
            return std::nullopt;
        return std::string(bytes);
    }
    // Any name other than EUC-JP is read as UTF-8 here, so the charset must already have come
    // through CanonicalCharset.
    PageTextConversion text = PageToShiftJis(bytes, charset == "EUC-JP" ? PageEncoding::EucJp : PageEncoding::Utf8);
    if (!text.Converted())
        return std::nullopt;
    return std::move(text.text);
}

// The charset parameter of a Content-Type header value.
std::string CharsetParameter(std::string_view contentType)
{
    const std::string lower = Lower(contentType);
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return {};
    // The position found in the lowered copy fits the original because both have the same length;
    // 8 is the length of "charset=".
    std::string_view value = contentType.substr(at + 8);
    value = value.substr(0, value.find(';'));
    return Trim(value);
}

} // namespace

// The first field wins when a name repeats. An absent field gives nothing, a field sent empty
// gives an empty string.
std::optional<std::string> CartOrder::Value(std::string_view name) const
{
    for (const Field& field : fields)
        if (field.first == name)
            return field.second;
    return std::nullopt;
}

// Splits before decoding, so that an encoded %26 or %3D stays part of a value. "a=1&&b" gives a
// with "1" and b with an empty value; the empty pair is skipped.
std::vector<CartOrder::Field> SplitForm(std::string_view body)
{
    std::vector<CartOrder::Field> fields;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty())
            continue;
        const std::size_t eq = pair.find('=');
        const std::string_view name = pair.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        fields.emplace_back(PercentDecode(name), PercentDecode(value));
    }
    return fields;
}

std::optional<std::string> CanonicalCharset(std::string_view label)
{
    const std::string name = Lower(Trim(label));
    for (const char* alias :
         {"shift_jis", "shift-jis", "sjis", "x-sjis", "windows-31j", "cp932", "ms932", "ms_kanji", "csshiftjis"})
        if (name == alias)
            return "Shift_JIS";
    for (const char* alias : {"utf-8", "utf8", "unicode-1-1-utf-8"})
        if (name == alias)
            return "UTF-8";
    for (const char* alias : {"euc-jp", "x-euc-jp", "cseucpkdfmtjapanese"})
        if (name == alias)
            return "EUC-JP";
    return std::nullopt;
}

CartOrder DecodeOrder(std::string method, std::string path, std::string_view body, std::string_view contentType)
{
    CartOrder order;
    order.method = std::move(method);
    order.path = std::move(path);
    std::vector<CartOrder::Field> raw = SplitForm(body);

    std::string label = CharsetParameter(contentType);
    // A _charset_ field overrides the header, and the last one counts if there are several. It
    // also stays among the order's fields.
    for (const CartOrder::Field& field : raw)
        if (field.first == "_charset_")
            label = field.second;
    if (label.empty())
        label = "Shift_JIS";
    const std::optional<std::string> charset = CanonicalCharset(label);
    if (!charset) {
        // The label comes from the request and may hold any bytes; encoded, it is plain ASCII in
        // the error text.
        order.charset = PercentEncode(label);
        order.error = "unsupported charset " + order.charset;
        return order;
    }
    order.charset = *charset;

    for (const CartOrder::Field& field : raw) {
        const std::optional<std::string> name = ToShiftJis(field.first, order.charset);
        const std::optional<std::string> value = ToShiftJis(field.second, order.charset);
        if (!name || !value) {
            order.error =
                "field " + PercentEncode(field.first) + " is no " + order.charset + " text with a Shift_JIS form";
            // Fields converted before the failing one are dropped, so an order with an error never
            // carries part of its fields.
            order.fields.clear();
            return order;
        }
        order.fields.emplace_back(*name, *value);
    }
    return order;
}

// The method is written unencoded and ends at the first space, where ParseOrder cuts the line.
std::string FormatOrder(const CartOrder& order)
{
    std::string record = order.method + " " + PercentEncode(order.path) + "\n";
    record += "charset " + PercentEncode(order.charset) + "\n";
    if (!order.error.empty())
        record += "error " + PercentEncode(order.error) + "\n";
    for (const CartOrder::Field& field : order.fields)
        record += PercentEncode(field.first) + "=" + PercentEncode(field.second) + "\n";
    return record;
}

// Gives nothing for an empty record, a first line without a space, or a later line that has no
// known prefix and no "=".
std::optional<CartOrder> ParseOrder(std::string_view record)
{
    std::istringstream lines{std::string(record)};
    CartOrder order;
    std::string line;
    if (!std::getline(lines, line))
        return std::nullopt;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return std::nullopt;
    order.method = line.substr(0, blank);
    order.path = PercentDecode(line.substr(blank + 1));
    while (std::getline(lines, line)) {
        // A form field that is itself named charset is not mistaken for this line: it is written
        // as "charset=", and a space within a name is written as %20.
        if (line.rfind("charset ", 0) == 0) {
            order.charset = PercentDecode(line.substr(8));
        } else if (line.rfind("error ", 0) == 0) {
            order.error = PercentDecode(line.substr(6));
        } else {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                return std::nullopt;
            order.fields.emplace_back(PercentDecode(line.substr(0, eq)), PercentDecode(line.substr(eq + 1)));
        }
    }
    return order;
}
