// A product layout split into pieces must make exactly the block that filling
// it placeholder by placeholder makes, whenever it says it can, and must say
// so for the ordinary layouts and products. Random layouts and values built
// from placeholders, their fragments, "%" and awkward Shift-JIS bytes compare
// the two.

#include "pagegen/block_filler.h"
#include "pagegen/split_layout.h"

#include "catalogue/product.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Pieces that can make or break placeholders, and characters whose second
// byte is ASCII ("ソ" is 83 5C, "ア" is 83 41) or a lone lead byte.
const std::vector<std::string>& Fragments()
{
    static const std::vector<std::string> fragments = [] {
        std::vector<std::string> f = {"%",    "%%",   "ITM",  "%ITM",        "M%",      "%IT",   "IMG%",    "%VIEW",
                                      "PRC%", "TAX%", "NAM%", "MEMO%",       "%HIDDEN", "DATA%", "%SUBMIT", "URL%",
                                      "<td>", "\n",   "\r\n", "width:100%;", "a",       " ",     "\x83",    "\x82"};
        for (std::string_view name : kProductPlaceholders)
            f.emplace_back(name);
        f.push_back(Sjis("ソ"));
        f.push_back(Sjis("ア"));
        f.push_back(Sjis("表示"));
        return f;
    }();
    return fragments;
}

std::string RandomText(std::mt19937& random, int maxPieces)
{
    const auto& fragments = Fragments();
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
    std::string text;
    for (int n = count(random); n > 0; --n)
        text += fragments[pick(random)];
    return text;
}

// Literal HTML long enough to keep placeholders apart, sometimes with a "%".
std::string Filler(std::mt19937& random)
{
    static const std::vector<std::string> fillers = {"<div style=\"margin:0 auto;padding:12px;\">",
                                                     "<img alt=\"\" style=\"width:100%;height:auto;\" src=\"",
                                                     Sjis("<p>当店のおすすめ商品です。</p>\n")};
    return fillers[std::uniform_int_distribution<std::size_t>(0, fillers.size() - 1)(random)];
}

TEST(SplitProductLayout, MakesTheBlockThatPassesMake)
{
    std::mt19937 random(20261231);
    int splitBlocks = 0;
    for (int round = 0; round < 20000; ++round) {
        // Half of the layouts are ordinary ones: placeholders between HTML.
        std::string layout;
        const bool ordinary = round % 2 == 0;
        for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n) {
            layout += ordinary ? Filler(random) : RandomText(random, 3);
            layout +=
                kProductPlaceholders[std::uniform_int_distribution<std::size_t>(0, kPlaceholderCount - 1)(random)];
        }
        layout += ordinary ? Filler(random) : RandomText(random, 3);

        PlaceholderValues values;
        for (std::string& value : values)
            value = round % 3 == 0 ? RandomText(random, 4) : "v" + std::to_string(round);
        const CSplitProductLayout split(layout);
        std::string block = "kept:";
        const std::string expected = FillProductLayoutByPasses(layout, values);
        if (split.AppendBlock(block, values)) {
            ++splitBlocks;
            ASSERT_EQ(block, "kept:" + expected) << "round " << round << " layout " << layout;
        } else {
            ASSERT_EQ(block, "kept:") << "round " << round;
        }
    }
    // The pieces are used for most blocks, not only for trivial ones.
    EXPECT_GT(splitBlocks, 6000);
}

TEST(SplitProductLayout, OrdinaryProductsUseThePieces)
{
    const std::string layout =
        "<!-- PRODUCTID:%ITM% -->\n<img src=\"%IMG%\" style=\"width:100%;\" alt=\"\">\n<b>%VIEWNAM%"
        "<b>%VIEWPRC%</b>%VIEWTAX%%HIDDENDATA%<p>%VIEWMEMO%</p>\n<!-- /PRODUCTID:%ITM% -->";
    CProduct product;
    product.SetId("T-1");
    product.SetName(Sjis("煎茶\n100g"));
    product.SetPrice("599");
    product.SetRate("5");
    product.SetMemo("one\r\ntwo");
    const PlaceholderValues values =
        MakePlaceholderValues(product, 0, TaxRounding::halfUp, "https://cart.example/shop/cart.cgi");
    const CSplitProductLayout split(layout);
    ASSERT_TRUE(split.IsSplit());
    std::string block;
    ASSERT_TRUE(split.AppendBlock(block, values)); // the rate's "%" comes last
    EXPECT_EQ(block, FillProductLayoutByPasses(layout, values));
    EXPECT_NE(block.find(Sjis("<!--VIEWTAX--> (内税30円)<BR>ポイント還元率:5%<!--/VIEWTAX-->")), std::string::npos);
}

TEST(SplitProductLayout, ValuesThatCouldMakeAPlaceholderAreLeftToPasses)
{
    const CSplitProductLayout split("<p>%VIEWMEMO%</p><b>%VIEWPRC%</b>");
    PlaceholderValues values;
    values[4] = "<!--VIEWMEMO-->%VIEWPRC%<!--/VIEWMEMO-->"; // a memo showing the price
    values[6] = "<!--VIEWPRC-->629<!--/VIEWPRC-->";
    std::string block;
    EXPECT_FALSE(split.AppendBlock(block, values));
    EXPECT_TRUE(block.empty());
    values[4] = "\x83"; // a lone lead byte would take the "<" behind it
    EXPECT_FALSE(split.AppendBlock(block, values));
}

} // namespace
