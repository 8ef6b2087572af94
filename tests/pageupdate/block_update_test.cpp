// Regenerating the blocks of one product inside a page text.

#include "page_update_fixture.h"

#include "pagegen/product_html.h"
#include "pageupdate/page_update.h"
#include "platform/profile.h"
#include "text/encoding.h"
#include "support/test_pictures.h"

#include <filesystem>

namespace {

// Base of the suites below. Each test builds a page text, runs the update on it and compares the
// page, the result code and the log.
class BlockUpdate : public PageUpdateTest {
protected:
    // Changes the page in place and appends to the fixture's log, so a test that updates twice
    // sees the messages of both runs unless it clears the log between them.
    int Update(std::string& page, const CProduct& product)
    {
        return UpdateProductBlocks(page, product, *settings, log, folder.File("page.html"));
    }
};

TEST_F(BlockUpdate, RegeneratesTheFiveSectionsAndNothingElse)
{
    settings->SetTaxCalc(TaxRounding::halfUp);
    CProduct tea = MakeProduct("T-1", "599");
    tea.SetName(Sjis("煎茶"));
    tea.SetRate("5");
    // Mixes both kinds of line end on purpose: only the line feed turns into a break tag, so the
    // carriage return of the first line stays in the expected text.
    tea.SetMemo("line one\r\nline two\nthree");
    tea.SetCategory("green");

    // Shift-JIS text on both sides of the block shows that bytes outside it come through
    // untouched.
    const std::string outside = Sjis("<h1>お茶</h1>");
    std::string page = outside +
                       Block("T-1", "<form>" + Marked("HIDDENDATA", "old inputs") + "<td>" + Marked("VIEWNAM", "old") +
                                        "</td><td>" + Marked("VIEWPRC", "500") + Marked("VIEWTAX", "") + "</td><p>" +
                                        Marked("VIEWMEMO", "old memo") + "</p></form>") +
                       outside;
    ASSERT_EQ(Update(page, tea), kBlocksUpdated);
    // The price section takes the sum with tax, 599 + 30 = 629, and the tax section names the 30
    // on its own. The hidden inputs are compared with what BuildHiddenData returns, so this checks
    // the arguments it is given and not the inputs themselves.
    EXPECT_EQ(page,
              outside +
                  Block("T-1", "<form>" + Marked("HIDDENDATA", BuildHiddenData(tea, 0, TaxRounding::halfUp)) + "<td>" +
                                   Marked("VIEWNAM", Sjis("煎茶")) + "</td><td>" + Marked("VIEWPRC", "629") +
                                   Marked("VIEWTAX", Sjis(" (内税30円)<BR>ポイント還元率:5%")) + "</td><p>" +
                                   Marked("VIEWMEMO", "line one\r<BR>line two<BR>three") + "</p></form>") +
                  outside);
    EXPECT_EQ(log, UpdatedText("T-1"));
}

TEST_F(BlockUpdate, EveryBlockOfTheProductChangesWithOneMessage)
{
    const CProduct product = MakeProduct("P1", "700");
    const std::string between = "<hr>";
    std::string page = Block("P1", Marked("VIEWPRC", "650")) + between + Block("P1", Marked("VIEWPRC", "650"));
    ASSERT_EQ(Update(page, product), kBlocksUpdated);
    EXPECT_EQ(page, Block("P1", Marked("VIEWPRC", "700")) + between + Block("P1", Marked("VIEWPRC", "700")));
    EXPECT_EQ(log, UpdatedText("P1"));
}

TEST_F(BlockUpdate, BlocksThatAreCurrentGiveTwoAndLeaveThePage)
{
    // A block as insertion makes it is current for the update as long as the
    // name has no line feed.
    ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0));
    settings->SetTaxCalc(TaxRounding::down);
    CProduct product = MakeProduct("C-9", "1280");
    product.SetMemo("two\nlines");
    product.SetRate("3");
    product.SetTax("64");
    product.SetCategory("cups");
    product.SetImage("C:\\pics\\cup.jpg");
    // The layout writes the product number into the start and end comments, which are what the
    // update later searches for in the page.
    const std::string layout = "<!-- PRODUCTID:%ITM% --><form action=\"%SUBMITURL%\">%HIDDENDATA%<img src=\"%IMG%\">"
                               "%VIEWNAM% %VIEWPRC%%VIEWTAX%<p>%VIEWMEMO%</p></form><!-- /PRODUCTID:%ITM% -->";
    const std::string generated = CProductHtml().MakeProductBlock(layout, product, *settings);
    // An empty block would let the test pass for nothing, since a page without a block also gives
    // kNothingChanged.
    ASSERT_FALSE(generated.empty());

    std::string page = "<body>" + generated + "</body>";
    const std::string before = page;
    EXPECT_EQ(Update(page, product), kNothingChanged);
    EXPECT_EQ(page, before);
    EXPECT_EQ(log, "");
}

TEST_F(BlockUpdate, ProductNumbersMatchExactly)
{
    const CProduct a1 = MakeProduct("A1", "100");
    const CProduct a12 = MakeProduct("A12", "1200");
    // A12 stands first, so a search that took A1 as a prefix would change the wrong block. The
    // last block differs only in the case of its comments and must not count as one.
    const std::string original = Block("A12", Marked("VIEWPRC", "0")) + Block("A1", Marked("VIEWPRC", "0")) +
                                 "<!-- productid:A1 -->" + Marked("VIEWPRC", "0") + "<!-- /productid:A1 -->";
    std::string page = original;
    ASSERT_EQ(Update(page, a1), kBlocksUpdated);
    EXPECT_EQ(page, Block("A12", Marked("VIEWPRC", "0")) + Block("A1", Marked("VIEWPRC", "100")) +
                        "<!-- productid:A1 -->" + Marked("VIEWPRC", "0") + "<!-- /productid:A1 -->");
    // Runs on the page the first update left, so A1 already shows 100 and the log gains a second
    // message.
    ASSERT_EQ(Update(page, a12), kBlocksUpdated);
    EXPECT_EQ(page, Block("A12", Marked("VIEWPRC", "1200")) + Block("A1", Marked("VIEWPRC", "100")) +
                        "<!-- productid:A1 -->" + Marked("VIEWPRC", "0") + "<!-- /productid:A1 -->");
    EXPECT_EQ(log, UpdatedText("A1") + UpdatedText("A12"));

    std::string other = original;
    // A is a prefix of both numbers and matches neither.
    EXPECT_EQ(Update(other, MakeProduct("A", "5")), kNothingChanged);
    EXPECT_EQ(other, original);
}

// One tax setting and one product's tax and rate, with the text expected in the two sections. The
// product's price is 599 in each row.
struct TaxCase {
    int mode;
    const char* tax;
    const char* rate;
    const char* taxSection; // UTF-8
    const char* price;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class TaxSections : public BlockUpdate, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TaxSections, ShowTheTaxAndTheRate)
{
    const TaxCase& c = GetParam();
    settings->SetTaxCalc(static_cast<TaxRounding>(c.mode));
    CProduct product = MakeProduct("X", "599");
    product.SetTax(c.tax);
    product.SetRate(c.rate);
    // The question marks differ from every expected text, so a section that should end up empty
    // has to be really emptied to pass.
    std::string page = Block("X", Marked("VIEWPRC", "?") + Marked("VIEWTAX", "?"));
    ASSERT_EQ(Update(page, product), kBlocksUpdated);
    EXPECT_EQ(page, Block("X", Marked("VIEWPRC", c.price) + Marked("VIEWTAX", Sjis(c.taxSection))));
}

// With mode 0 a tax of 30 still raises the price to 629, though the tax section stays empty. In
// mode 3 the text with blanks around 40 beats the calculated 30, giving 639. The unknown mode 4
// calculates no tax but still shows it, as 0.
INSTANTIATE_TEST_SUITE_P(Modes, TaxSections,
                         ::testing::Values(
                             // The rate line is written with tax mode 0 too, unlike in a new block.
                             TaxCase{0, "", "5", "<BR>ポイント還元率:5%", "599"}, TaxCase{0, "30", "", "", "629"},
                             TaxCase{1, "", "", " (内税29円)", "628"},
                             TaxCase{2, "", "5", " (内税30円)<BR>ポイント還元率:5%", "629"},
                             TaxCase{3, " 40 ", "", " (内税40円)", "639"}, TaxCase{4, "", "", " (内税0円)", "599"}));

TEST_F(BlockUpdate, NameKeepsItsLineFeedsAndMemoGetsBreaks)
{
    CProduct product = MakeProduct("N");
    product.SetName("two\nlines");
    product.SetMemo("two\nlines");
    std::string page = Block("N", Marked("VIEWNAM", "") + Marked("VIEWMEMO", ""));
    ASSERT_EQ(Update(page, product), kBlocksUpdated);
    EXPECT_EQ(page, Block("N", Marked("VIEWNAM", "two\nlines") + Marked("VIEWMEMO", "two<BR>lines")));
}

TEST_F(BlockUpdate, HiddenDataFollowsTheStockSetting)
{
    settings->SetStock(1);
    settings->SetTaxCalc(TaxRounding::up);
    CProduct product = MakeProduct("H");
    product.SetCategory("c");
    std::string page = Block("H", Marked("HIDDENDATA", ""));
    ASSERT_EQ(Update(page, product), kBlocksUpdated);
    // Both settings have to reach BuildHiddenData: another stock value or rounding rule passed on
    // by the update would be compared with the inputs for 1 and up.
    EXPECT_EQ(page, Block("H", Marked("HIDDENDATA", BuildHiddenData(product, 1, TaxRounding::up))));
}

TEST_F(BlockUpdate, OnlyTheFirstSectionOfEachKindAndItsFirstClosingMarker)
{
    // The stray closing marker after the x tells the first closing marker from the last: a search
    // for the last one would swallow the x and the second section.
    std::string page = Block("P", Marked("VIEWPRC", "1") + "x<!--/VIEWPRC-->" + Marked("VIEWPRC", "2"));
    ASSERT_EQ(Update(page, MakeProduct("P", "9")), kBlocksUpdated);
    EXPECT_EQ(page, Block("P", Marked("VIEWPRC", "9") + "x<!--/VIEWPRC-->" + Marked("VIEWPRC", "2")));
}

TEST_F(BlockUpdate, MarkersOutsideTheBlockAreLeftAlone)
{
    const std::string outside = Marked("VIEWPRC", "1");
    std::string page = outside + Block("P", "no sections") + outside;
    const std::string before = page;
    // The block is found, but without a section or an image there is nothing to write, so the
    // result is the same as for a page without the block.
    EXPECT_EQ(Update(page, MakeProduct("P", "9")), kNothingChanged);
    EXPECT_EQ(page, before);
}

// The parameter is the name of the section whose closing marker is left out.
class MissingClosingMarker : public BlockUpdate, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingClosingMarker, FailsAndLeavesThePage)
{
    // The first block is fine and changes; the failure in the second must
    // still leave the page as it was.
    const std::string section = std::string("<!--") + GetParam() + "-->old";
    std::string page = Block("M", Marked("VIEWPRC", "1")) + Block("M", section + "<!--/OTHER-->");
    const std::string before = page;
    EXPECT_EQ(Update(page, MakeProduct("M")), kUpdateFailed);
    EXPECT_EQ(page, before);
    // The log holds the failure alone: the change already made to the first block is neither kept
    // nor reported.
    EXPECT_EQ(log, SectionFailureText("M"));
}

INSTANTIATE_TEST_SUITE_P(EverySection, MissingClosingMarker,
                         ::testing::Values("HIDDENDATA", "VIEWNAM", "VIEWPRC", "VIEWTAX", "VIEWMEMO"));

TEST_F(BlockUpdate, StartCommentWithoutEndCommentFails)
{
    // The second block is closed only by the end comment of E2, which must not pass for the end of
    // E.
    std::string page =
        Block("E", Marked("VIEWPRC", "1")) + "<!-- PRODUCTID:E -->" + Marked("VIEWPRC", "1") + "<!-- /PRODUCTID:E2 -->";
    const std::string before = page;
    EXPECT_EQ(Update(page, MakeProduct("E")), kUpdateFailed);
    EXPECT_EQ(page, before);
    EXPECT_EQ(log, MissingEndText());
}

TEST_F(BlockUpdate, StockSettingOfMinusOneFailsOnlyWhereThereIsABlock)
{
    // A stock setting of -1 stops the hidden data and with it the whole block, even one that has
    // no such section.
    settings->SetStock(-1);
    std::string page = Block("S", Marked("VIEWPRC", "1"));
    const std::string before = page;
    EXPECT_EQ(Update(page, MakeProduct("S")), kUpdateFailed);
    EXPECT_EQ(page, before);
    EXPECT_EQ(log, StockFailureText("S"));

    // The log collects across calls, so the message of the first run has to go before the empty
    // log can be checked.
    log.clear();
    EXPECT_EQ(Update(page, MakeProduct("T")), kNothingChanged);
    EXPECT_EQ(log, "");

    // The missing end comment is found first.
    std::string open = "<!-- PRODUCTID:S -->";
    EXPECT_EQ(Update(open, MakeProduct("S")), kUpdateFailed);
    EXPECT_EQ(log, MissingEndText());
}

TEST_F(BlockUpdate, MemoHoldingTheProductsOwnStartCommentDoesNotGrowThePage)
{
    CProduct product = MakeProduct("G");
    // The start comment in the memo must not open a further block, neither in the run that writes
    // it nor in the next one, which reads it back from the page.
    product.SetMemo("see <!-- PRODUCTID:G --> here");
    std::string page = Block("G", Marked("VIEWMEMO", "")) + "<p>after</p>";
    ASSERT_EQ(Update(page, product), kBlocksUpdated);
    const std::string once = page;
    EXPECT_EQ(once, Block("G", Marked("VIEWMEMO", "see <!-- PRODUCTID:G --> here")) + "<p>after</p>");
    EXPECT_EQ(Update(page, product), kNothingChanged);
    EXPECT_EQ(page, once);
}

TEST_F(BlockUpdate, ImageTagInEitherCase)
{
    // Empty pictures keep the cases free of files: the source becomes empty.
    const CProduct product = MakeProduct("I");
    struct {
        const char* before;
        const char* after;
    } const cases[] = {
        {"<img src=\"a.jpg\">", "<img src=\"\">"},
        {"<IMG SRC=\"a.jpg\">", "<IMG SRC=\"\">"},
        {"<IMG src = \"a.jpg\">", "<IMG src = \"\">"},
        {"<img width=1 SRC=\"a.jpg\">", "<img width=1 SRC=\"\">"},
        // Only the first image, and "<img" before any "<IMG".
        {"<img src=\"a.jpg\"><img src=\"b.jpg\">", "<img src=\"\"><img src=\"b.jpg\">"},
        {"<IMG src=\"a.jpg\"><img src=\"b.jpg\">", "<IMG src=\"a.jpg\"><img src=\"\">"},
        // Mixed case is not recognised; a source without quotes is left.
        {"<Img Src=\"a.jpg\">", "<Img Src=\"a.jpg\">"},
        {"<img Src=\"a.jpg\">", "<img Src=\"a.jpg\">"},
        {"<img src=a.jpg>", "<img src=a.jpg>"},
    };
    for (const auto& c : cases) {
        std::string page = Block("I", c.before);
        // The result is not checked, as the cases that leave the tag alone return a different code
        // from those that change it.
        Update(page, product);
        EXPECT_EQ(page, Block("I", c.after)) << c.before;
    }
}

TEST_F(BlockUpdate, AttributeNameIsNotFoundInsideADoubleByteCharacter)
{
    // "ピ" is 0x83 0x73: its second byte is an "s".
    std::string page = Block("D", Sjis("<img data-ピrc=\"a\" src=\"b.jpg\">"));
    ASSERT_EQ(Update(page, MakeProduct("D")), kBlocksUpdated);
    EXPECT_EQ(page, Block("D", Sjis("<img data-ピrc=\"a\" src=\"\">")));
}

TEST_F(BlockUpdate, SourceWithoutClosingQuoteFails)
{
    // The price section is sound and comes first, so the check on the page shows that its new
    // value is dropped when the image fails.
    std::string page = Block("Q", Marked("VIEWPRC", "1") + "<img src=\"a.jpg>");
    const std::string before = page;
    EXPECT_EQ(Update(page, MakeProduct("Q")), kUpdateFailed);
    EXPECT_EQ(page, before);
    EXPECT_EQ(log, SectionFailureText("Q"));
}

TEST_F(BlockUpdate, LocalSourceTakesTheStoredPicturePath)
{
    CProduct product = MakeProduct("L");
    product.SetImage("C:\\new\\pic.jpg");
    // A source with a drive letter is replaced by the product's whole picture path. The test
    // creates no such file, and the update succeeds all the same.
    std::string page = Block("L", "<img src=\"C:\\old\\pic.jpg\">");
    ASSERT_EQ(Update(page, product), kBlocksUpdated);
    EXPECT_EQ(page, Block("L", "<img src=\"C:\\new\\pic.jpg\">"));
}

TEST_F(BlockUpdate, PictureOutsideTheSiteFolderIsNotedAndNotCopied)
{
    std::filesystem::create_directories(folder.Path() + "site");
    folder.Write("pic.jpg", JpegFile("jpeg"));
    CProduct product = MakeProduct("O");
    product.SetImage(folder.File("pic.jpg"));
    const std::string pagePath = folder.File("site/page.html");
    // Seen from the site folder, two steps up lead out of the folder that was chosen. The link
    // keeps its directory and takes only the new file name.
    std::string page = Block("O", "<img src=\"../../away/old.jpg\">");
    // Calls the function directly because the helper above passes no site folder.
    ASSERT_EQ(UpdateProductBlocks(page, product, *settings, log, pagePath, folder.Path() + "site"), kBlocksUpdated);
    EXPECT_EQ(page, Block("O", "<img src=\"../../away/pic.jpg\">"));
    // The note about the picture comes before the message for the block, and the update still
    // counts as done.
    EXPECT_EQ(log, Sjis("  商品番号：Oの画像は、選択したフォルダの外（") + folder.File("site/../../away/pic.jpg") +
                       Sjis("）を指しているため、コピーしませんでした。") + "\r\n" + UpdatedText("O"));
}

} // namespace
