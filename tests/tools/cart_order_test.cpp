// How the stand-in cart reads an order: the urlencoded form bytes, the
// encoding the form names, and the record a test reads back.

#include "cart_order.h"

#include "text/encoding.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<CartOrder::Field>;

// One posted form and what DecodeOrder should make of it: body and contentType go in, and charset,
// fields and error are compared. The rows that expect an error expect no fields either, so one
// unreadable field empties the record: ITM=1 is lost along with the broken NAM after it.
struct FormCase {
    const char* what;
    std::string body;
    std::string contentType;
    std::string charset;
    Fields fields; // Shift-JIS
    std::string error;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FormCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.what;
}

// Rows are named by their index, since gtest allows only letters, digits and underscores in a test
// name and the texts in what have spaces. A row put in the middle renumbers those after it.
class DecodeOrderCase : public ::testing::TestWithParam<FormCase> {};

TEST_P(DecodeOrderCase, GivesTheFieldsAsShiftJisText)
{
    const FormCase& c = GetParam();
    const CartOrder order = DecodeOrder("POST", "/s/cart.cgi", c.body, c.contentType);
    EXPECT_EQ(order.charset, c.charset);
    EXPECT_EQ(order.error, c.error);
    EXPECT_EQ(order.fields, c.fields);
}

const std::string kA = Sjis("あ");  // 82 A0
const std::string kSo = Sjis("ソ"); // 83 5C: a backslash as second byte

// The charset is taken from the _charset_ field wherever it stands in the body, then from the
// content type, then it is Shift_JIS. The values are read in that charset and turned into
// Shift-JIS: E3 81 82 as UTF-8 and A4 A2 as EUC-JP both give 82 A0. Read as Shift_JIS, E3 81 82
// fails, because E3 81 is taken as a pair and 82 is left without a second byte. Splitting at & and
// = comes before unescaping, so a%2Bb%26c%3Dd stays one value. The _charset_ field is kept with
// its label as posted.
INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeOrderCase,
    ::testing::Values(
        FormCase{"Shift_JIS by default",
                 "ITM=T-1&NAM=%82%A0+%83%5C",
                 "application/x-www-form-urlencoded",
                 "Shift_JIS",
                 {{"ITM", "T-1"}, {"NAM", kA + " " + kSo}},
                 ""},
        FormCase{
            "escaped plus, ampersand and equals sign", "NAM=a%2Bb%26c%3Dd", "", "Shift_JIS", {{"NAM", "a+b&c=d"}}, ""},
        FormCase{"a percent sign without two hex digits stays",
                 "A=50%&B=%zz&C=%4",
                 "",
                 "Shift_JIS",
                 {{"A", "50%"}, {"B", "%zz"}, {"C", "%4"}},
                 ""},
        FormCase{"empty pairs are skipped, a lone name has an empty value",
                 "&&TAX&RAT=&",
                 "",
                 "Shift_JIS",
                 {{"TAX", ""}, {"RAT", ""}},
                 ""},
        FormCase{"a field repeated is kept twice, in order", "X=1&X=2", "", "Shift_JIS", {{"X", "1"}, {"X", "2"}}, ""},
        FormCase{"UTF-8 named by _charset_",
                 "_charset_=UTF-8&NAM=%E3%81%82%E3%82%BD",
                 "",
                 "UTF-8",
                 {{"_charset_", "UTF-8"}, {"NAM", kA + kSo}},
                 ""},
        FormCase{"UTF-8 named by the content type",
                 "NAM=%E3%81%82",
                 "application/x-www-form-urlencoded; charset=utf-8",
                 "UTF-8",
                 {{"NAM", kA}},
                 ""},
        FormCase{"_charset_ goes before the content type",
                 "NAM=%82%A0&_charset_=windows-31j",
                 "application/x-www-form-urlencoded; charset=UTF-8",
                 "Shift_JIS",
                 {{"NAM", kA}, {"_charset_", "windows-31j"}},
                 ""},
        FormCase{"EUC-JP", "_charset_=EUC-JP&NAM=%A4%A2", "", "EUC-JP", {{"_charset_", "EUC-JP"}, {"NAM", kA}}, ""},
        FormCase{"a lone lead byte is no Shift-JIS text",
                 "ITM=1&NAM=%82",
                 "",
                 "Shift_JIS",
                 {},
                 "field NAM is no Shift_JIS text with a Shift_JIS form"},
        FormCase{"a UTF-8 character without a Shift-JIS form",
                 "_charset_=UTF-8&NAM=%F0%9F%8D%B5",
                 "",
                 "UTF-8",
                 {},
                 "field NAM is no UTF-8 text with a Shift_JIS form"},
        FormCase{"UTF-8 bytes posted as Shift_JIS",
                 "NAM=%E3%81%82",
                 "",
                 "Shift_JIS",
                 {},
                 "field NAM is no Shift_JIS text with a Shift_JIS form"},
        FormCase{"an encoding the cart does not know",
                 "_charset_=KOI8-R&NAM=x",
                 "",
                 "KOI8-R",
                 {},
                 "unsupported charset KOI8-R"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return "case" + std::to_string(info.index); });

TEST(CanonicalCharset, KnowsTheLabelsBrowsersSend)
{
    // Letter case, surrounding spaces and the choice of hyphen or underscore do not matter.
    for (const char* label : {"Shift_JIS", "shift-jis", "SJIS", "Windows-31J", "cp932", " ms_kanji "})
        EXPECT_EQ(CanonicalCharset(label), "Shift_JIS") << label;
    for (const char* label : {"UTF-8", "utf8"})
        EXPECT_EQ(CanonicalCharset(label), "UTF-8") << label;
    EXPECT_EQ(CanonicalCharset("euc-jp"), "EUC-JP");
    EXPECT_EQ(CanonicalCharset("iso-2022-jp"), std::nullopt);
    // An empty label is unknown here, so the Shift_JIS default for a form that names no charset
    // has to be applied outside this function.
    EXPECT_EQ(CanonicalCharset(""), std::nullopt);
}

TEST(OrderRecord, ReadsBackEveryByteOfTheFields)
{
    CartOrder order;
    order.method = "POST";
    // The first line of a record has the form "POST /x", so a space inside the path must not be
    // mistaken for the one after the method.
    order.path = "/my shop/cart.cgi";
    order.charset = "Shift_JIS";
    // Values that could break a record of name=value lines: a 5C byte, a line feed, = and %, an
    // empty name, a zero byte. The length 2 is needed because a string built from the bare literal
    // would end at the zero byte.
    order.fields = {{"NAM", kSo + " & <\"x\">\n=%"}, {"PRC", "1500"}, {"", ""}, {"CAT", std::string("\0\xFF", 2)}};
    const std::optional<CartOrder> back = ParseOrder(FormatOrder(order));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->method, order.method);
    EXPECT_EQ(back->path, order.path);
    EXPECT_EQ(back->charset, order.charset);
    EXPECT_EQ(back->error, "");
    EXPECT_EQ(back->fields, order.fields);
    EXPECT_EQ(back->Value("PRC"), "1500");
    // A field that was not posted gives nullopt, which keeps it apart from one posted empty.
    EXPECT_EQ(back->Value("TAX"), std::nullopt);

    // Gives the record the shape DecodeOrder returns on an error: a message and no fields.
    order.fields.clear();
    order.error = "unsupported charset KOI8-R";
    EXPECT_EQ(ParseOrder(FormatOrder(order))->error, order.error);
    // One line without an equals sign makes the whole record unreadable; it is not skipped.
    EXPECT_EQ(ParseOrder("POST /x\nno equals sign\n"), std::nullopt);
}

} // namespace
