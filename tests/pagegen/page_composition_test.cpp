#include "pagegen/product_html.h"

#include "platform/profile.h"
#include "settings/standalone_context.h"
#include "support/message_recorder.h"
#include "support/product_builder.h"
#include "support/temp_folder.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string kFormatError = "テンプレートのフォーマットが間違っています。";
const std::string kStoreError = "商品情報の格納に失敗しました。";

class PageComposition : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0)); }

    std::string Compose(const std::string& pageLayout, std::vector<std::string> ids,
                        const std::string& productLayout = "[%ITM%]")
    {
        return CProductHtml().ComposePage(pageLayout, productLayout, CatalogueOfIds(std::move(ids)),
                                          *context.GetSettings());
    }

    TempFolder folder;
    CStandaloneRunContext context;
    MessageRecorder messages;
};

TEST_F(PageComposition, OneSectionRepeatsTheLayoutPerProduct)
{
    EXPECT_EQ(Compose("<ul>\n%ITEMST%\n<li>%SHOHIN%</li>\n%ITEMED%\n</ul>\n", {"a", "b", "c"}),
              "<ul>\n\n<li>[a]</li>\n</ul>\n"
              "<ul>\n\n<li>[b]</li>\n</ul>\n"
              "<ul>\n\n<li>[c]</li>\n</ul>\n");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PageComposition, ThreeSectionsAndFourProductsMakeTwoCopies)
{
    const std::string layout = "<tr>\n%ITEMST%\n<td>%SHOHIN%</td>\n%ITEMED%\n%ITEMST%\n<td>%SHOHIN%</td>\n%ITEMED%\n"
                               "%ITEMST%\n<td>%SHOHIN%</td>\n%ITEMED%\n</tr>\n";
    // In the second copy the two empty sections go, each with the line break
    // before it.
    EXPECT_EQ(Compose(layout, {"1", "2", "3", "4"}), "<tr>\n\n<td>[1]</td>\n\n<td>[2]</td>\n\n<td>[3]</td>\n</tr>\n"
                                                     "<tr>\n\n<td>[4]</td>\n</tr>\n");
}

TEST_F(PageComposition, UnusedSectionsOfTheOnlyCopyAreRemoved)
{
    EXPECT_EQ(Compose("A\n%ITEMST%(%SHOHIN%)\n%ITEMED%B\n%ITEMST%(%SHOHIN%)\n%ITEMED%C", {"x"}), "A\n([x])BC");
}

TEST_F(PageComposition, NoProductsGiveTheEmptyPage)
{
    EXPECT_EQ(Compose("<p>%ITEMST%%SHOHIN%%ITEMED%</p>", {}), "");
}

TEST_F(PageComposition, LayoutWithoutMarkersGivesOneFormatMessagePerProduct)
{
    EXPECT_EQ(Compose("<p>no sections</p>", {"x"}), "");
    EXPECT_EQ(messages.TextsUtf8(), std::vector<std::string>{kFormatError});
    messages.Clear();
    EXPECT_EQ(Compose("<p>%SHOHIN%</p>%ITEMED%", {"x", "y"}), "");
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kFormatError, kFormatError}));
}

TEST_F(PageComposition, OpenSectionWithoutCloseIsAFormatError)
{
    EXPECT_EQ(Compose("<p>%ITEMST%%SHOHIN%</p>", {"x", "y"}), "");
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kFormatError, kFormatError}));
}

TEST_F(PageComposition, SectionWithoutSlotLeavesThePageAsItWas)
{
    EXPECT_EQ(Compose("<p>%ITEMST%empty\n%ITEMED%</p>", {"x", "y"}), "");
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kStoreError, kStoreError}));
}

TEST_F(PageComposition, SlotOnlyInTheDroppedByteIsNotFound)
{
    // The item loses its last byte, which here is the slot's closing percent.
    EXPECT_EQ(Compose("%ITEMST%%SHOHIN%%ITEMED%", {"x"}), "");
    EXPECT_EQ(messages.TextsUtf8(), std::vector<std::string>{kStoreError});
}

TEST_F(PageComposition, EveryProductSlotOfASectionGetsTheBlock)
{
    EXPECT_EQ(Compose("%ITEMST%%SHOHIN%|%SHOHIN%\n%ITEMED%", {"x"}), "[x]|[x]");
}

TEST_F(PageComposition, BlockHoldingAnOpeningMarkerIsTheNextSection)
{
    // The first product's memo carries a section of its own; the second
    // product goes there, before the layout's own second section.
    CProductList list = CatalogueOfIds({"a", "b"});
    CProduct first = list.GetAt(0);
    first.SetMemo("<%ITEMST%{%SHOHIN%}.%ITEMED%>");
    list.SetAt(0, first);
    const std::string page = CProductHtml().ComposePage("%ITEMST%(%SHOHIN%)\n%ITEMED%-%ITEMST%(%SHOHIN%)\n%ITEMED%",
                                                        "%ITM%%VIEWMEMO%", list, *context.GetSettings());
    EXPECT_EQ(page, "(a<!--VIEWMEMO--><{b<!--VIEWMEMO--><!--/VIEWMEMO-->}><!--/VIEWMEMO-->)");
}

TEST_F(PageComposition, WholeDoubleByteCharacterBeforeMarkersIsDropped)
{
    // 表 ends in a backslash byte and 亜's second byte is itself a possible
    // first byte: neither may be cut in half.
    EXPECT_EQ(Compose(Sjis("あ表%ITEMST%[%SHOHIN%]亜%ITEMED%い"), {"x"}), Sjis("あ表[[x]]い"));
    EXPECT_EQ(Compose(Sjis("亜%ITEMST%%SHOHIN%\n%ITEMED%亜表%ITEMST%%SHOHIN%表%ITEMED%!"), {"x"}), Sjis("亜[x]亜!"));
}

TEST_F(PageComposition, EmptyBlocksFillTheSectionsWithNothing)
{
    folder.Write("vitrine.ini", "[Tessera]\nAccount=1\n");
    EXPECT_EQ(Compose("<%ITEMST%(%SHOHIN%)\n%ITEMED%>", {"a", "b"}), "<()><()>");
}

TEST_F(PageComposition, PlaceProductBlockReturnsTheChangedPage)
{
    std::string page = "done ";
    const std::string copy = CProductHtml().PlaceProductBlock("%ITEMST%<%SHOHIN%>\n%ITEMED%", page, "B");
    EXPECT_EQ(page, "done <B>");
    EXPECT_EQ(copy, page);

    // An unusable layout leaves the page as it was, with no copy appended.
    std::string kept = "done ";
    CProductHtml().PlaceProductBlock("%ITEMST%<>", kept, "B");
    EXPECT_EQ(kept, "done ");
    EXPECT_EQ(messages.TextsUtf8(), std::vector<std::string>{kFormatError});
}

TEST_F(PageComposition, MarkerMadeAcrossTheJoinOfTwoCopiesIsTaken)
{
    // The layout ends in the start of an opening marker and begins with its
    // end, so the join of two copies holds a section that neither copy has.
    std::string page;
    CProductHtml html;
    const std::string layout = "T%\n%SHOHIN%\n%ITEMED%%ITEMST%(%SHOHIN%)\n%ITEMED%%ITEMS";
    html.PlaceProductBlock(layout, page, "1");
    html.PlaceProductBlock(layout, page, "2");
    EXPECT_EQ(page, "T%\n%SHOHIN%\n%ITEMED%(1)"
                    "\n2"
                    "%ITEMST%(%SHOHIN%)\n%ITEMED%%ITEMS");
}

TEST_F(PageComposition, PageHandedOnInPiecesIsTheComposedPage)
{
    // Long enough to go in several pieces; one late memo holds a section of
    // its own, which turns the composition to the searches after pieces went.
    CProductList list;
    for (int i = 0; i < 3000; ++i) {
        CProduct p;
        p.SetId("T-" + std::to_string(i));
        p.SetMemo(i == 2500 ? std::string("<%ITEMST%{%SHOHIN%}.%ITEMED%>")
                            : Sjis("香り高い一番茶です。") + std::string(100, 'x'));
        list.AddTail(p);
    }
    const std::string pageLayout =
        "<table>\n%ITEMST%<td>%SHOHIN%</td>\n%ITEMED%%ITEMST%<td>%SHOHIN%</td>\n%ITEMED%</table>\n";
    const std::string productLayout = "<div>%ITM% %VIEWMEMO%</div>";
    const std::string whole = CProductHtml().ComposePage(pageLayout, productLayout, list, *context.GetSettings());
    std::string pieces;
    int writes = 0;
    CProductHtml().ComposePageTo(pageLayout, productLayout, list, *context.GetSettings(), [&](std::string_view piece) {
        pieces += piece;
        ++writes;
    });
    EXPECT_GT(writes, 2);
    EXPECT_EQ(pieces, whole);
    EXPECT_NE(whole.find("{<div>T-2501"), std::string::npos);
}

struct RemoveCase {
    std::string text, expected;
};

void PrintTo(const RemoveCase& c, std::ostream* os)
{
    *os << '"' << sjis::ToUtf8(c.text) << '"';
}

class RemoveItemSections : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveItemSections, RemovesEachSectionWithTheCharacterBefore)
{
    EXPECT_EQ(CProductHtml().RemoveItemSections(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, RemoveItemSections,
                         ::testing::Values(RemoveCase{"no sections", "no sections"},
                                           RemoveCase{"a\n%ITEMST%x%ITEMED%b\n%ITEMST%y%ITEMED%c", "abc"},
                                           RemoveCase{"%ITEMST%x%ITEMED%rest", "rest"},
                                           RemoveCase{"x%ITEMST%%ITEMED%", ""}, RemoveCase{"%ITEMST%ITEMED%!", "!"},
                                           // A closing marker first, or an opening one without any: the
                                           // removal stops and keeps the rest.
                                           RemoveCase{"a%ITEMED%b\n%ITEMST%c", "a%ITEMED%b\n%ITEMST%c"},
                                           RemoveCase{"a\n%ITEMST%1%ITEMED%b\n%ITEMST%c", "ab\n%ITEMST%c"},
                                           RemoveCase{"a\n%ITEMST%1%ITEMED%b%ITEMED%c\n%ITEMST%2%ITEMED%d",
                                                      "ab%ITEMED%c\n%ITEMST%2%ITEMED%d"},
                                           // A marker put together by a removal is removed in turn.
                                           RemoveCase{"%ITEMS\n%ITEMST%%ITEMED%T%x%ITEMED%end", "end"},
                                           RemoveCase{Sjis("表%ITEMST%x%ITEMED%"), ""},
                                           RemoveCase{Sjis("亜亜%ITEMST%x%ITEMED%亜"), Sjis("亜亜")}));

} // namespace
