// Reading an item block in one pass over its tags must give exactly the
// product that two searches per field give. Random blocks of tags, repeated
// and missing tags, closing tags in front of opening ones, tag-like text and
// double-byte characters whose second byte is "<" compare the two.

#include "server/item_block.h"

#include "text/encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Pieces()
{
    static const std::vector<std::string> pieces = [] {
        std::vector<std::string> p;
        for (const char* name :
             {"id", "name", "price", "tax", "category", "rate", "expoint", "stock", "stock-rep", "stock-rep-count",
              "stock-rep-comment", "popup", "popup-url", "popup-width", "popup-height"}) {
            p.push_back(std::string("<") + name + ">");
            p.push_back(std::string("</") + name + ">");
        }
        for (const char* text : {"Y", "n", "x", " 12 ", "\n", "<", ">", "</", "<item>", "<stock", "<ids>", "</id",
                                 "\x83<", "\x81", "\x83", "<\x83>"})
            p.push_back(text);
        p.push_back(std::string(1, '\0'));
        p.push_back(Sjis("煎茶"));
        p.push_back(Sjis("ソ"));
        return p;
    }();
    return pieces;
}

TEST(ItemBlock, OnePassReadsWhatTheSearchesRead)
{
    std::mt19937 random(15);
    const auto& pieces = Pieces();
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    for (int round = 0; round < 30000; ++round) {
        std::string block = "<item>";
        for (int n = std::uniform_int_distribution<int>(0, 40)(random); n > 0; --n)
            block += pieces[pick(random)];
        block += "</item>";
        ASSERT_EQ(ReadItemBlock(block), ReadItemBlockBySearches(block)) << "round " << round << ": " << block;
    }
}

TEST(ItemBlock, ReadsAWholeItem)
{
    const std::string block = "<item>\n<id>T-1</id>\n<name>" + Sjis("煎茶") +
                              "</name>\n<price> 599 </price>\n<stock>\n12</stock>\n<stock-rep>y</stock-rep>\n"
                              "<popup>Y</popup>\n<popup-url>u</popup-url>\n<popup-height>3</popup-height></item>";
    CProduct product = ReadItemBlock(block);
    EXPECT_EQ(product, ReadItemBlockBySearches(block));
    EXPECT_EQ(product.GetId(), "T-1");
    EXPECT_EQ(product.GetName(), Sjis("煎茶"));
    EXPECT_EQ(product.GetPrice(), "599");
    EXPECT_EQ(product.GetStockManaged(), 1);
    EXPECT_EQ(product.GetStockRep(), 1);
    EXPECT_EQ(product.GetPopup(), 1);
    EXPECT_EQ(product.GetPopupHeight(), "3");
}

} // namespace
