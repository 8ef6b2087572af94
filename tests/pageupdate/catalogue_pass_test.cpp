// The pass that visits only the products found in the page must give exactly
// what visiting every product gives: the same result, page text and log.

#include "page_update_fixture.h"

#include "pageupdate/page_update.h"
#include "support/product_builder.h"
#include "text/encoding.h"
#include "support/test_pictures.h"
#include "text/page_encoding.h"

#include <filesystem>
#include <random>

namespace {

class CataloguePasses : public PageUpdateTest {
protected:
    struct Outcome {
        bool result;
        std::string page;
        std::string log;
    };

    Outcome Run(CataloguePass pass, const std::string& text)
    {
        Outcome outcome{false, text, ""};
        outcome.result = pass(outcome.page, catalogue, *settings, outcome.log, folder.File("page.html"), "");
        return outcome;
    }

    // The one-scan update alone, on a Shift-JIS page.
    std::pair<ScanOutcome, Outcome> RunScan(const std::string& text)
    {
        Outcome outcome{false, text, ""};
        const ScanOutcome scan =
            UpdateBlocksInOneScan(outcome.page, PageEncoding::ShiftJis, catalogue, CCatalogueIndex(catalogue),
                                  *settings, outcome.log, folder.File("page.html"), "");
        outcome.result = scan == ScanOutcome::done;
        return {scan, outcome};
    }

    void ExpectSame(const std::string& text)
    {
        const Outcome fast = Run(UpdateBlocksOfProductsInPage, text);
        const Outcome plain = Run(UpdateBlocksOfEveryProduct, text);
        EXPECT_EQ(fast.result, plain.result);
        EXPECT_EQ(fast.page, plain.page);
        EXPECT_EQ(fast.log, plain.log);
        lastOutcome = plain;
    }

    Outcome lastOutcome;
};

TEST_F(CataloguePasses, SameProductNumberTwiceInTheCatalogue)
{
    catalogue.AddTail(MakeProduct("A", "1"));
    catalogue.AddTail(MakeProduct("A", "2"));
    ExpectSame(Block("A", Marked("VIEWPRC", "0")));
    EXPECT_EQ(lastOutcome.page, Block("A", Marked("VIEWPRC", "2")));
    EXPECT_EQ(lastOutcome.log, UpdatedText("A") + UpdatedText("A"));
}

TEST_F(CataloguePasses, UnusualProductNumbers)
{
    // An empty number, one that holds the end of a comment, one whose start
    // comment holds the start comment of another, which has no end comment.
    for (const char* id : {"", "x -->y", "a<!-- PRODUCTID:b", "b"})
        catalogue.AddTail(MakeProduct(id, "7"));
    ExpectSame(Block("", Marked("VIEWPRC", "0")) + Block("x -->y", Marked("VIEWPRC", "0")) +
               Block("a<!-- PRODUCTID:b", Marked("VIEWPRC", "0")));
    EXPECT_FALSE(lastOutcome.result);
    EXPECT_EQ(lastOutcome.log,
              UpdatedText("") + UpdatedText("x -->y") + UpdatedText("a<!-- PRODUCTID:b") + MissingEndText());
}

TEST_F(CataloguePasses, MemoBringingABlockOfALaterProduct)
{
    CProduct first = MakeProduct("F");
    first.SetMemo(Block("L", Marked("VIEWPRC", "0")));
    catalogue.AddTail(first);
    catalogue.AddTail(MakeProduct("L", "55"));
    ExpectSame(Block("F", Marked("VIEWMEMO", "")));
    EXPECT_TRUE(lastOutcome.result);
    EXPECT_EQ(lastOutcome.page, Block("F", Marked("VIEWMEMO", Block("L", Marked("VIEWPRC", "55")))));
}

// Random pages over a small catalogue whose numbers are prefixes of each
// other and whose memos and names hold ID comments of other products.
class PageGenerator {
public:
    explicit PageGenerator(unsigned seed) : m_random(seed) {}

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::string Id()
    {
        static const char* const ids[] = {"A1", "A12", "A", "B-2", "", "x -->y"};
        return ids[Pick(6)];
    }

    std::string Filler()
    {
        static const char* const pieces[] = {"<p>", "</p>", " text ", "表", "ソ", "ピ", "\n", "<br>", "<!-- note -->"};
        std::string out;
        for (int n = Pick(4); n > 0; --n)
            out += Sjis(pieces[Pick(9)]);
        if (Chance(5))
            out += std::string(1, '\0');
        return out;
    }

    std::string Comment(bool start, const std::string& id)
    {
        return (start ? "<!-- PRODUCTID:" : "<!-- /PRODUCTID:") + id + " -->";
    }

    std::string Section(const std::string& name)
    {
        if (Chance(3))
            return "<!--" + name + "-->" + Filler(); // closing marker missing
        return Marked(name, Chance(50) ? Filler() : "old");
    }

    std::string Image()
    {
        static const char* const tags[] = {"<img src=\"old.jpg\">", "<IMG SRC=\"C:\\old\\a.jpg\">", "<img src=\"\">",
                                           "<img alt=\"x\">"};
        if (Chance(2))
            return "<img src=\"unclosed>";
        return tags[Pick(4)];
    }

    std::string Inner()
    {
        static const char* const names[] = {"HIDDENDATA", "VIEWNAM", "VIEWPRC", "VIEWTAX", "VIEWMEMO"};
        std::string out = Filler();
        for (const char* name : names) {
            if (Chance(60))
                out += Section(name) + Filler();
        }
        if (Chance(50))
            out += Image();
        return out + Filler();
    }

    std::string Page()
    {
        std::string out;
        for (int n = Pick(10); n > 0; --n) {
            const int kind = Pick(100);
            const std::string id = Id();
            if (kind < 60)
                out += Comment(true, id) + Inner() + Comment(false, id);
            else if (kind < 65)
                out += Comment(true, id) + Inner();
            else if (kind < 70)
                out += Comment(false, id);
            else if (kind < 72)
                out += "<!-- PRODUCTID:" + id;
            out += Filler();
        }
        return out;
    }

    // Memos and names that may hold start and end comments, whole blocks or
    // markers.
    std::string Text()
    {
        switch (Pick(6)) {
        case 0:
            return Comment(true, Id());
        case 1:
            return Comment(false, Id());
        case 2: {
            const std::string id = Id();
            return Comment(true, id) + Inner() + Comment(false, id);
        }
        case 3:
            return "two\nlines";
        default:
            return Filler();
        }
    }

    CProduct Product(const std::string& id, const std::string& picture)
    {
        // One statement per draw, so that the draws come in this order.
        TestProduct product(id);
        product.Price(std::to_string(Pick(2000))).PageUpdatePending(1);
        product.Name(Chance(30) ? Text() : Sjis("名前"));
        product.Memo(Text());
        product.Rate(Chance(50) ? "5" : "");
        product.Tax(Chance(20) ? "40" : "");
        product.Category(Chance(50) ? "cat" : "");
        product.Image(Chance(30) ? "" : picture);
        return product;
    }

private:
    std::mt19937 m_random;
};

class GeneratedPasses : public CataloguePasses {
protected:
    // A small catalogue of the generator's products, a picture for them and
    // settings: a stock setting that is not set only when `mayLackStock`.
    void GenerateCatalogue(PageGenerator& generate, bool mayLackStock)
    {
        folder.Write("new.jpg", JpegFile("picture"));
        catalogue.RemoveAll();
        for (int n = generate.Pick(8); n > 0; --n)
            catalogue.AddTail(generate.Product(generate.Id(), folder.File("new.jpg")));
        settings->SetStock(mayLackStock && generate.Chance(5) ? -1 : generate.Pick(2));
        settings->SetTaxCalc(static_cast<TaxRounding>(generate.Pick(4)));
    }
};

TEST_F(GeneratedPasses, GeneratedPagesGiveTheSameOutcome)
{
    int failures = 0;
    int updates = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        PageGenerator generate(seed);
        GenerateCatalogue(generate, true);

        const std::string text = generate.Page();
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectSame(text);
        if (HasFailure())
            return;
        failures += lastOutcome.result ? 0 : 1;
        updates += lastOutcome.page != text ? 1 : 0;
    }
    // The generator must reach both ends.
    EXPECT_GT(failures, 50);
    EXPECT_GT(updates, 150);
}

// The same pages saved in UTF-8 and in EUC-JP: the products' Shift-JIS text
// is written in the page's encoding by both passes alike.
TEST_F(GeneratedPasses, GeneratedPagesInOtherEncodingsGiveTheSameOutcome)
{
    for (const PageEncoding encoding : {PageEncoding::Utf8, PageEncoding::EucJp}) {
        int updates = 0;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            PageGenerator generate(seed);
            GenerateCatalogue(generate, false);
            const std::string declaration = "<meta charset=\"" + std::string(PageEncodingName(encoding)) + "\">";
            const PageTextConversion page = ShiftJisToPage(declaration + generate.Page(), encoding);
            ASSERT_TRUE(page.Converted());
            const std::string& text = page.text;

            SCOPED_TRACE(std::string(PageEncodingName(encoding)) + " seed " + std::to_string(seed));
            ExpectSame(text);
            if (HasFailure())
                return;
            updates += lastOutcome.result && lastOutcome.page != text ? 1 : 0;
        }
        EXPECT_GT(updates, 75) << PageEncodingName(encoding);
    }
}

// The one-scan update itself, on the generator's pages: wherever it takes a
// page on, it gives what visiting every product gives, and it must take on
// the ordinary pages, not hand them all over.
TEST_F(GeneratedPasses, OneScanGivesThePlainOutcomeWhereItTakesThePage)
{
    int scanned = 0;
    int handedOver = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        PageGenerator generate(seed);
        GenerateCatalogue(generate, true);
        const std::string text = generate.Page();
        SCOPED_TRACE("seed " + std::to_string(seed));

        const auto [outcome, scan] = RunScan(text);
        if (outcome == ScanOutcome::unscannable) {
            EXPECT_EQ(scan.page, text);
            EXPECT_EQ(scan.log, "");
            ++handedOver;
            continue;
        }
        ++scanned;
        const Outcome plain = Run(UpdateBlocksOfEveryProduct, text);
        EXPECT_EQ(scan.result, plain.result);
        EXPECT_EQ(scan.page, plain.page);
        EXPECT_EQ(scan.log, plain.log);
        if (HasFailure())
            return;
    }
    EXPECT_GT(scanned, 100);
    EXPECT_GT(handedOver, 50);
}

// Pages as a shop has them, with thousands of blocks: many products, some
// numbers twice in the catalogue, each product shown on several blocks in
// varied order, a picture of its own per product, awkward bytes around.
class LargePage {
public:
    explicit LargePage(unsigned seed) : m_random(seed) {}

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(int permille) { return Pick(1000) < permille; }

    std::string Id(int n)
    {
        std::string id = n % 3 == 0 ? "A" : n % 3 == 1 ? "a-" : "A1";
        return id.append(std::to_string(n));
    }

    std::string Inner(bool mayFail)
    {
        static const char* const fillers[] = {"", " ", "表", "<br>", "\n", "<!-- note -->", "ソ\\"};
        std::string out = Sjis(fillers[Pick(7)]);
        for (const char* name : {"HIDDENDATA", "VIEWNAM", "VIEWPRC", "VIEWTAX", "VIEWMEMO"}) {
            if (Pick(10) < 8)
                out += Marked(name, Pick(2) ? "old" : Sjis("古い")) + Sjis(fillers[Pick(7)]);
        }
        if (mayFail && Chance(5))
            out += "<!--VIEWNAM-->no end";
        if (Pick(10) < 7)
            out += Pick(2) ? "<img src=\"img/old.jpg\">" : "<IMG SRC=\"C:\\p\\old.jpg\">";
        return out;
    }

    std::string Page(int blocks, int products, bool mayFail)
    {
        std::string out = "<html><body>\n";
        for (int b = 0; b < blocks; ++b) {
            const std::string id = Id(Pick(products + products / 10)); // some not in the catalogue
            out += Block(id, Inner(mayFail)) + "\n";
            if (Chance(20))
                out += "<!-- /PRODUCTID:" + id + " -->"; // a stray end comment
        }
        return out + "</body></html>\n";
    }

private:
    std::mt19937 m_random;
};

// One large page: its size, the catalogue's, whether some blocks are made to
// fail, and the generator's seed. Each is a test of its own, so that the
// heavy cases run side by side.
struct LargePageCase {
    int blocks;
    int products;
    bool mayFail;
    unsigned seed;
};

std::string LargePageCaseName(const ::testing::TestParamInfo<LargePageCase>& info)
{
    const LargePageCase& c = info.param;
    return std::to_string(c.blocks) + "BlocksOf" + std::to_string(c.products) + "Products" +
           (c.mayFail ? "SomeFailing" : "") + "Seed" + std::to_string(c.seed);
}

class LargePages : public CataloguePasses, public ::testing::WithParamInterface<LargePageCase> {};

TEST_P(LargePages, GiveThePlainOutcome)
{
    const LargePageCase& c = GetParam();
    std::filesystem::create_directory(folder.File("img"));
    LargePage generate(c.seed);
    catalogue.RemoveAll();
    for (int n = 0; n < c.products; ++n) {
        const std::string picture = std::to_string(n).append(".jpg");
        folder.Write(picture, "picture " + std::to_string(n));
        CProduct product = MakeProduct(generate.Id(n), std::to_string(100 + generate.Pick(900)));
        product.SetImage(folder.File(picture));
        product.SetMemo(generate.Pick(2) ? "line\nline" : "");
        product.SetRate(generate.Pick(2) ? "5" : "");
        catalogue.AddTail(product);
        if (generate.Chance(30))
            catalogue.AddTail(MakeProduct(generate.Id(n), "7")); // the same number again
    }
    settings->SetStock(generate.Pick(2));
    settings->SetTaxCalc(static_cast<TaxRounding>(generate.Pick(4)));
    const std::string text = generate.Page(c.blocks, c.products, c.mayFail);

    const auto [outcome, scan] = RunScan(text);
    ASSERT_NE(outcome, ScanOutcome::unscannable);
    const Outcome plain = Run(UpdateBlocksOfEveryProduct, text);
    EXPECT_EQ(scan.result, plain.result);
    EXPECT_EQ(scan.page, plain.page);
    EXPECT_EQ(scan.log, plain.log);
    EXPECT_EQ(scan.result, !c.mayFail);
    EXPECT_NE(plain.page, text);
    // And the pass the program runs, scan and fallback together.
    ExpectSame(text);
}

INSTANTIATE_TEST_SUITE_P(OfThousandsOfBlocks, LargePages,
                         ::testing::Values(LargePageCase{3000, 1000, false, 1}, LargePageCase{3000, 1000, false, 2},
                                           LargePageCase{2000, 40, false, 1}, LargePageCase{2000, 40, false, 2},
                                           LargePageCase{2000, 600, true, 1}, LargePageCase{2000, 600, true, 2}),
                         LargePageCaseName);

} // namespace
