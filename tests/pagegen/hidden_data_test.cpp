#include "pagegen/product_html.h"

#include "text/encoding.h"
#include "support/product_builder.h"

#include <gtest/gtest.h>

namespace {

CProduct FullProduct()
{
    CProduct p = TestProduct("A-100").Name(Sjis("緑茶")).Price(" 600 ").Tax("30").Rate("5").Category(Sjis("お茶"));
    return p;
}

std::string Line(const std::string& name, const std::string& value)
{
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + value + "\">\n";
}

TEST(BuildHiddenData, ProductManagementPostsOnlyNumberAndName)
{
    const std::string expected = Line("ITM", "A-100") + Line("NAM", Sjis("緑茶"));
    EXPECT_EQ(BuildHiddenData(FullProduct(), 1, TaxRounding::halfUp), expected);
    // Any value other than 0 counts as on.
    EXPECT_EQ(BuildHiddenData(FullProduct(), 7, TaxRounding::halfUp), expected);
    EXPECT_EQ(BuildHiddenData(FullProduct(), -1, TaxRounding::halfUp), expected);
}

TEST(BuildHiddenData, WithoutProductManagementPostsPriceTaxRateAndCategory)
{
    EXPECT_EQ(BuildHiddenData(FullProduct(), 0, TaxRounding::down), Line("ITM", "A-100") + Line("NAM", Sjis("緑茶")) +
                                                                        Line("PRC", "600") + Line("TAX", "30") +
                                                                        Line("RAT", "5") + Line("CAT", Sjis("お茶")));
}

TEST(BuildHiddenData, NoTaxLineWhileTaxIsNotCalculated)
{
    EXPECT_EQ(BuildHiddenData(FullProduct(), 0, TaxRounding::none), Line("ITM", "A-100") + Line("NAM", Sjis("緑茶")) +
                                                                        Line("PRC", "600") + Line("RAT", "5") +
                                                                        Line("CAT", Sjis("お茶")));
}

TEST(BuildHiddenData, EmptyOptionalFieldsWriteNoLine)
{
    CProduct p;
    p.SetId("7");
    p.SetTax("   ");
    EXPECT_EQ(BuildHiddenData(p, 0, TaxRounding::up), Line("ITM", "7") + Line("NAM", "") + Line("PRC", ""));
}

TEST(BuildHiddenData, ValuesAreEscapedAsAttributeValues)
{
    CProduct p;
    p.SetId("a&b");
    p.SetName(Sjis("7\"インチ<大>"));
    p.SetCategory("x\"y");
    EXPECT_EQ(BuildHiddenData(p, 0, TaxRounding::none), Line("ITM", "a&amp;b") +
                                                            Line("NAM", Sjis("7&quot;インチ&lt;大&gt;")) +
                                                            Line("PRC", "") + Line("CAT", "x&quot;y"));
}

TEST(BuildHiddenData, SecondBytesThatLookLikeAsciiAreLeftAlone)
{
    // 表 and ソ end in a backslash; no byte of the characters may change.
    CProduct p;
    p.SetName(Sjis("表ソ'"));
    EXPECT_EQ(BuildHiddenData(p, 1, TaxRounding::none), Line("ITM", "") + Line("NAM", Sjis("表ソ'")));
}

} // namespace
