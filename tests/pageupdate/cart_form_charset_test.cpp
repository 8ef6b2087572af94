// The order form of a block on a page that is not in Shift-JIS asks the
// browser for the cart's Shift_JIS.

#include "pageupdate/cart_form_charset.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A block, the encoding of its page and the block expected afterwards.
struct FormCase {
    // Also serves as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    std::string block;
    PageEncoding encoding;
    std::string expected; // empty: the block stays as it is
};

void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.what;
}

class CartFormCharset : public ::testing::TestWithParam<FormCase> {};

TEST_P(CartFormCharset, DeclaresShiftJisOnlyWhereTheCartNeedsIt)
{
    const FormCase& c = GetParam();
    std::string block = c.block;
    // The form is looked for backwards from this marker. The position is good for one call only,
    // since an inserted attribute moves the marker.
    const std::size_t hidden = block.find("<!--HIDDENDATA-->");
    ASSERT_NE(hidden, std::string::npos);
    DeclareCartCharset(block, hidden, c.encoding);
    EXPECT_EQ(block, c.expected.empty() ? c.block : c.expected);
}

const std::string kForm = "<form action=\"https://cart/x/cart.cgi\" method=\"post\">";
const std::string kHidden = "<!--HIDDENDATA--><input type=\"hidden\" name=\"ITM\" value=\"A\">\n<!--/HIDDENDATA-->";
// The attribute goes in directly after the tag name, and the rest of the tag keeps its bytes.
const std::string kDeclared = "<form accept-charset=\"Shift_JIS\" action=\"https://cart/x/cart.cgi\" method=\"post\">";

// A form counts only if it is still open at the marker: one closed before it is passed over. An
// existing declaration is kept in whatever case and quotes it is written. The tag name must match
// as a whole, so formula is no form, and a > inside a quoted value does not end the tag. A
// Shift-JIS page needs nothing, because browsers send a form in the page's own encoding by
// default.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CartFormCharset,
    ::testing::Values(
        FormCase{"utf8", "<div>" + kForm + "\n" + kHidden + "</form></div>", PageEncoding::Utf8,
                 "<div>" + kDeclared + "\n" + kHidden + "</form></div>"},
        FormCase{"eucjp", kForm + kHidden + "</form>", PageEncoding::EucJp, kDeclared + kHidden + "</form>"},
        FormCase{"shiftjis_page_unchanged", kForm + kHidden + "</form>", PageEncoding::ShiftJis, ""},
        FormCase{"upper_case_tag", "<FORM METHOD=POST>" + kHidden + "</FORM>", PageEncoding::Utf8,
                 "<FORM accept-charset=\"Shift_JIS\" METHOD=POST>" + kHidden + "</FORM>"},
        FormCase{"authors_own_declaration_kept", "<form Accept-Charset='UTF-8' method=post>" + kHidden + "</form>",
                 PageEncoding::Utf8, ""},
        FormCase{"already_declared_kept", kDeclared + kHidden + "</form>", PageEncoding::Utf8, ""},
        FormCase{"no_form_in_block", "<div>" + kHidden + "</div>", PageEncoding::Utf8, ""},
        FormCase{"closed_form_before_section", kForm + "</form>" + kHidden, PageEncoding::Utf8, ""},
        FormCase{"only_the_nearest_form", "<form id=a>x</form>" + kForm + kHidden + "</form>", PageEncoding::Utf8,
                 "<form id=a>x</form>" + kDeclared + kHidden + "</form>"},
        FormCase{"formula_is_no_form", "<formula>" + kHidden, PageEncoding::Utf8, ""},
        FormCase{"quoted_gt_in_attribute", "<form title=\"a>b\" method=post>" + kHidden + "</form>", PageEncoding::Utf8,
                 "<form accept-charset=\"Shift_JIS\" title=\"a>b\" method=post>" + kHidden + "</form>"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
