// Updating pages saved in UTF-8 or EUC-JP: what the update writes is in the
// page's own encoding, and a page it cannot write so is left as it was.

#include "page_update_fixture.h"

#include "pagegen/product_html.h"
#include "pageupdate/cart_form_charset.h"
#include "pageupdate/encoding_report.h"
#include "pageupdate/page_update.h"
#include "text/encoding.h"
#include "text/page_encoding.h"
#include "support/test_pictures.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A site page in Shift-JIS: its head, then one block of product T-1 with a
// picture in a folder of a Japanese name, an order form, and the four
// visible sections.
std::string SitePage(const std::string& head, const std::string& form, const std::string& hidden,
                     const std::string& name, const std::string& price, const std::string& tax, const std::string& memo,
                     const std::string& picture)
{
    return head + Sjis("<body><h1>お茶の店</h1>\n") +
           Block("T-1", "<img src=\"" + picture + "\" alt=\"\">" + form + Marked("HIDDENDATA", hidden) +
                            Sjis("<input type=\"submit\" value=\"カートに入れる\"></form>") + Marked("VIEWNAM", name) +
                            Marked("VIEWPRC", price) + Marked("VIEWTAX", tax) + Marked("VIEWMEMO", memo)) +
           "\n</body></html>\n";
}

const std::string kForm = "<form action=\"https://cart.example/s1/cart.cgi\" method=\"post\">";
const std::string kFormForCart =
    "<form accept-charset=\"Shift_JIS\" action=\"https://cart.example/s1/cart.cgi\" method=\"post\">";

struct EncodingCase {
    const char* what;
    std::string head; // ASCII
    bool bom;
    PageEncoding encoding;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.what;
}

class PageInItsEncoding : public PageUpdateTest, public ::testing::WithParamInterface<EncodingCase> {
protected:
    void SetUp() override
    {
        PageUpdateTest::SetUp();
        settings->SetTaxCalc(TaxRounding::halfUp);
        folder.Write("matcha.jpg", JpegFile("picture"));
        fs::create_directories(fs::path(folder.Path()) / fs::path(u8"画像"));
        // Double-byte text throughout, with characters whose second byte is
        // a backslash (ソ, 表) and one of the NEC row (①).
        tea.SetId("T-1");
        tea.SetName(Sjis("宇治抹茶 ソフト表紙 ①"));
        tea.SetPrice("1500");
        tea.SetCategory(Sjis("緑茶"));
        tea.SetMemo(Sjis("一番摘み\n缶入り"));
        tea.SetImage(folder.File("matcha.jpg"));
        tea.SetPageUpdatePending(1);
        catalogue.AddTail(tea);
    }

    // The page as the case's encoding writes Shift-JIS text `sjisPage`.
    std::string Encoded(const std::string& sjisPage) const
    {
        const PageTextConversion converted = ShiftJisToPage(sjisPage, GetParam().encoding);
        EXPECT_TRUE(converted.Converted());
        return (GetParam().bom ? std::string(kBom) : std::string()) + converted.text;
    }

    std::string OldPage() const
    {
        return SitePage(GetParam().head, kForm, "", Sjis("旧名"), "0", "", "", Sjis("画像/old.jpg"));
    }

    std::string CurrentPage() const
    {
        const bool shiftJis = GetParam().encoding == PageEncoding::ShiftJis;
        return SitePage(GetParam().head, shiftJis ? kForm : kFormForCart, BuildHiddenData(tea, 0, TaxRounding::halfUp),
                        tea.GetName(), "1575", Sjis(" (内税75円)"), Sjis("一番摘み<BR>缶入り"),
                        Sjis("画像/matcha.jpg"));
    }

    CProduct tea;
};

TEST_P(PageInItsEncoding, IsRewrittenInItsOwnEncoding)
{
    for (const CataloguePass pass : {UpdateBlocksOfProductsInPage, UpdateBlocksOfEveryProduct}) {
        folder.Write("page.html", Encoded(OldPage()));
        catalogue.SetAt(0, tea);
        log.clear();

        EXPECT_TRUE(UpdatePageFileWith(folder.File("page.html"), catalogue, *settings, log, pass));
        const std::string page = folder.Read("page.html");
        EXPECT_EQ(page, Encoded(CurrentPage())) << sjis::ToUtf8(page);
        if (GetParam().encoding == PageEncoding::Utf8) {
            EXPECT_TRUE(IsValidUtf8(page));
        }
        EXPECT_EQ(log, UpdatedText("T-1"));
        EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 0);
        EXPECT_TRUE(fs::exists(fs::path(folder.Path()) / fs::path(u8"画像") / "matcha.jpg"));

        // Once current, the page stays as it is.
        log.clear();
        EXPECT_TRUE(UpdatePageFileWith(folder.File("page.html"), catalogue, *settings, log, pass));
        EXPECT_EQ(folder.Read("page.html"), page);
        EXPECT_EQ(log, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, PageInItsEncoding,
    ::testing::Values(
        EncodingCase{"Utf8Declared", "<html><head><meta charset=\"utf-8\"></head>", false, PageEncoding::Utf8},
        EncodingCase{"Utf8ByBom", "<html><head></head>", true, PageEncoding::Utf8},
        EncodingCase{"Utf8Undeclared", "<html><head></head>", false, PageEncoding::Utf8},
        EncodingCase{"Utf8ByHttpEquiv",
                     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>",
                     false, PageEncoding::Utf8},
        EncodingCase{"EucJpDeclared", "<html><head><meta charset=\"EUC-JP\"></head>", false, PageEncoding::EucJp},
        EncodingCase{"ShiftJisDeclared", "<html><head><meta charset=\"Shift_JIS\"></head>", false,
                     PageEncoding::ShiftJis},
        EncodingCase{"ShiftJisUndeclared", "<html><head></head>", false, PageEncoding::ShiftJis}),
    [](const auto& info) { return std::string(info.param.what); });

class PageEncodingUpdate : public PageUpdateTest {
protected:
    // Updates page.html holding `page` with both passes; each must refuse it,
    // leave it byte for byte and clear no flag, and log `expectedLog`.
    void ExpectRefused(const std::string& page, const std::string& expectedLog)
    {
        for (const CataloguePass pass : {UpdateBlocksOfProductsInPage, UpdateBlocksOfEveryProduct}) {
            folder.Write("page.html", page);
            log.clear();
            EXPECT_FALSE(UpdatePageFileWith(folder.File("page.html"), catalogue, *settings, log, pass));
            EXPECT_EQ(folder.Read("page.html"), page);
            EXPECT_EQ(log, expectedLog) << sjis::ToUtf8(log);
            EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 1);
        }
    }
};

TEST_F(PageEncodingUpdate, PageInAnEncodingNotHandledIsLeftAsItWas)
{
    catalogue.AddTail(MakeProduct("A", "100"));
    ExpectRefused("<meta charset=\"iso-2022-jp\">\x1B$B$\"\x1B(B" + Block("A", Marked("VIEWPRC", "0")),
                  UnhandledEncodingText("iso-2022-jp"));
    ExpectRefused(std::string("\xFF\xFE<\0!\0", 6) + Block("A", Marked("VIEWPRC", "0")),
                  UnhandledEncodingText("UTF-16LE"));
}

// A page whose byte order mark or declaration does not match its bytes is
// refused whole: writing into it would leave text of two encodings.
struct MisdeclaredCase {
    const char* what;
    std::string head;   // ASCII, before the text
    PageEncoding bytes; // the encoding the page's text is really in
    std::string said;   // what the log says the page named
    std::string found;  // what the log says the bytes are
};

void PrintTo(const MisdeclaredCase& c, std::ostream* os)
{
    *os << c.what;
}

class MisdeclaredPage : public PageEncodingUpdate, public ::testing::WithParamInterface<MisdeclaredCase> {};

TEST_P(MisdeclaredPage, IsRefusedByteForByteWithItsCause)
{
    CProduct product = MakeProduct("A", "100");
    product.SetPageUpdatePending(1);
    catalogue.AddTail(product);
    // Text whose bytes in any of the three encodings look like text of the
    // others to a check that trusts the label: hiragana, kanji, the NEC row.
    const PageTextConversion text =
        ShiftJisToPage(Sjis("<p>お茶の店 煎茶①</p>") + Block("A", Marked("VIEWPRC", "0")), GetParam().bytes);
    ASSERT_TRUE(text.Converted());
    ExpectRefused(GetParam().head + text.text, Sjis(GetParam().said) + Sjis("（中身は") + Sjis(GetParam().found) +
                                                   Sjis("です）。このページは更新しませんでした。") + "\r\n");
}

const std::string kBomHead(kBom);
const std::string kSaysUtf8 = "<meta charset=\"utf-8\">";
const std::string kSaysShiftJis = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">";
const std::string kSaysEucJp = "<meta charset=\"EUC-JP\">";

INSTANTIATE_TEST_SUITE_P(
    Combinations, MisdeclaredPage,
    ::testing::Values(
        MisdeclaredCase{"ShiftJisSaysUtf8", kSaysUtf8, PageEncoding::ShiftJis,
                        "ページには「utf-8」と書かれていますが、中身がUTF-8ではありません", "Shift_JIS"},
        MisdeclaredCase{"EucJpSaysUtf8", kSaysUtf8, PageEncoding::EucJp,
                        "ページには「utf-8」と書かれていますが、中身がUTF-8ではありません", "EUC-JP"},
        MisdeclaredCase{"Utf8SaysShiftJis", kSaysShiftJis, PageEncoding::Utf8,
                        "ページには「Shift_JIS」と書かれていますが、中身がShift_JISではありません", "UTF-8"},
        MisdeclaredCase{"EucJpSaysShiftJis", kSaysShiftJis, PageEncoding::EucJp,
                        "ページには「Shift_JIS」と書かれていますが、中身がShift_JISではありません", "EUC-JP"},
        MisdeclaredCase{"ShiftJisSaysEucJp", kSaysEucJp, PageEncoding::ShiftJis,
                        "ページには「EUC-JP」と書かれていますが、中身がEUC-JPではありません", "Shift_JIS"},
        MisdeclaredCase{"Utf8SaysEucJp", kSaysEucJp, PageEncoding::Utf8,
                        "ページには「EUC-JP」と書かれていますが、中身がEUC-JPではありません", "UTF-8"},
        MisdeclaredCase{"ShiftJisBehindUtf8Bom", kBomHead, PageEncoding::ShiftJis,
                        "ページの先頭にUTF-8のバイト順マークがありますが、中身がUTF-8ではありません", "Shift_JIS"},
        MisdeclaredCase{"EucJpBehindUtf8Bom", kBomHead + kSaysEucJp, PageEncoding::EucJp,
                        "ページの先頭にUTF-8のバイト順マークがありますが、中身がUTF-8ではありません", "EUC-JP"},
        MisdeclaredCase{"EucJpUndeclared", "<html>", PageEncoding::EucJp,
                        "ページには文字コードが書かれておらず、中身がUTF-8でもShift_JISでもありません", "EUC-JP"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PageEncodingUpdate, BytesOfNoEncodingAreRefusedAsSuch)
{
    CProduct product = MakeProduct("A", "100");
    product.SetPageUpdatePending(1);
    catalogue.AddTail(product);
    // A Shift-JIS lead byte with nothing after it, behind UTF-8 text.
    ExpectRefused(kSaysUtf8 + sjis::ToUtf8(Sjis("煎茶")) + Block("A", Marked("VIEWPRC", "0")) + "\x82",
                  Sjis("ページには「utf-8」と書かれていますが、中身がUTF-8ではありません"
                       "（中身はUTF-8、Shift_JIS、EUC-JPのどれでもありません）。このページは更新しませんでした。") +
                      "\r\n");
}

// Pages that say nothing, or say what they are, are taken as before.
TEST(PageBytes, AreJudgedFromTheBytesAlone)
{
    const std::string text = Sjis("ｱｲお茶の店 煎茶①");
    for (const PageEncoding encoding : {PageEncoding::ShiftJis, PageEncoding::Utf8, PageEncoding::EucJp}) {
        const PageTextConversion converted = ShiftJisToPage(text, encoding);
        ASSERT_TRUE(converted.Converted());
        EXPECT_EQ(EncodingOfBytes(converted.text), encoding) << PageEncodingName(encoding);
        EXPECT_TRUE(IsWellFormed(converted.text, encoding));
        EXPECT_FALSE(IsWellFormed(converted.text.substr(0, converted.text.size() - 1), encoding))
            << PageEncodingName(encoding) << " cut inside its last character";
    }
    EXPECT_EQ(EncodingOfBytes("\xFF\xFE"), std::nullopt);
    // A lone lead byte behind ASCII runs of every length around the eight
    // bytes that are skipped at a time.
    for (std::size_t ascii = 0; ascii <= 17; ++ascii) {
        const std::string run(ascii, 'a');
        EXPECT_TRUE(IsAscii(run)) << ascii;
        EXPECT_FALSE(IsAscii(run + "\x82")) << ascii;
        for (const PageEncoding encoding : {PageEncoding::ShiftJis, PageEncoding::Utf8, PageEncoding::EucJp}) {
            EXPECT_FALSE(IsWellFormed(run + "\x82 " + run, encoding)) << ascii << PageEncodingName(encoding);
            EXPECT_FALSE(IsWellFormed(run + "\xE3", encoding)) << ascii << PageEncodingName(encoding);
            EXPECT_TRUE(IsWellFormed(run + ShiftJisToPage(Sjis("茶"), encoding).text + run, encoding)) << ascii;
        }
    }
    EXPECT_TRUE(IsWellFormed("\xF0\x40", PageEncoding::ShiftJis)) << "user-defined characters are characters";
    EXPECT_TRUE(IsWellFormed("\x8F\xF3\xF3", PageEncoding::EucJp)) << "as are IBM's in EUC-JP";
}

TEST_F(PageEncodingUpdate, TextThePagesEncodingCannotHoldLeavesThePage)
{
    CProduct broken = MakeProduct("A", "100");
    broken.SetName(Sjis("抹茶") + "\x85\x40"); // no character of code page 932
    catalogue.AddTail(broken);
    const std::string page =
        sjis::ToUtf8(Sjis("<meta charset=\"utf-8\"><p>抹茶</p>") + Block("A", Marked("VIEWNAM", "x")));
    ExpectRefused(page, UnwritableCharText("A", broken.GetName(), 4, PageEncoding::Utf8));
}

// "ⅰ" has no EUC-JP form that browsers read back; the earlier products of
// the page change nothing on disk either.
TEST_F(PageEncodingUpdate, CharacterMissingFromEucJpLeavesThePageAndNamesIt)
{
    catalogue.AddTail(MakeProduct("A", "100"));
    CProduct numbered = MakeProduct("B", "200");
    numbered.SetMemo(Sjis("第ⅰ巻"));
    catalogue.AddTail(numbered);
    const std::string page =
        "<meta charset=\"euc-jp\">" + Block("A", Marked("VIEWPRC", "0")) + Block("B", Marked("VIEWMEMO", ""));
    ExpectRefused(page, UpdatedText("A") + UnwritableCharText("B", Sjis("第ⅰ巻"), 2, PageEncoding::EucJp));
    EXPECT_EQ(sjis::ToUtf8(log),
              "商品番号:Aを更新しました。  "
              "商品番号：Bの置換に失敗しました。（「ⅰ」(0xFA40)はページの文字コードEUC-JPで書けません。）");
}

TEST_F(PageEncodingUpdate, PictureSourceWithoutAShiftJisFormLeavesThePage)
{
    CProduct product = MakeProduct("A", "100");
    folder.Write("a.jpg", JpegFile("picture"));
    product.SetImage(folder.File("a.jpg"));
    catalogue.AddTail(product);
    const std::string source = "img/\xF0\x9F\x8D\xB5/old.jpg"; // a tea cup
    const std::string page = "<meta charset=\"utf-8\">" + Block("A", "<img src=\"" + source + "\">");
    ExpectRefused(page, UnreadableCharText("A", source, 4, PageEncoding::Utf8));
}

// A product number from the server may hold double-byte text; the page
// writes it in its own encoding.
TEST_F(PageEncodingUpdate, DoubleByteProductNumberIsFoundInAUtf8Page)
{
    CProduct product = MakeProduct(Sjis("抹茶-1"), "800");
    catalogue.AddTail(product);
    const std::string page = sjis::ToUtf8("<meta charset=\"utf-8\">" + Block(Sjis("抹茶-1"), Marked("VIEWPRC", "0")));
    for (const CataloguePass pass : {UpdateBlocksOfProductsInPage, UpdateBlocksOfEveryProduct}) {
        folder.Write("page.html", page);
        log.clear();
        EXPECT_TRUE(UpdatePageFileWith(folder.File("page.html"), catalogue, *settings, log, pass));
        EXPECT_EQ(folder.Read("page.html"),
                  sjis::ToUtf8("<meta charset=\"utf-8\">" + Block(Sjis("抹茶-1"), Marked("VIEWPRC", "800"))));
        EXPECT_EQ(log, UpdatedText(Sjis("抹茶-1")));
    }
}

// The markers behind a character whose UTF-8 bytes look like Shift-JIS
// lead and second bytes ("表紙" is E8 A1 A8 E7 B4 99) are found.
TEST_F(PageEncodingUpdate, MarkersBehindDoubleByteTextAreFoundInUtf8)
{
    const CProduct product = MakeProduct("A", "100");
    std::string page = sjis::ToUtf8(Sjis("<p>表紙</p>") + Block("A", Sjis("表紙") + Marked("VIEWPRC", "0")));
    ASSERT_EQ(UpdateProductBlocks(page, product, *settings, log, folder.File("page.html")), kBlocksUpdated);
    EXPECT_EQ(page, sjis::ToUtf8(Sjis("<p>表紙</p>") + Block("A", Sjis("表紙") + Marked("VIEWPRC", "100"))));
}

} // namespace
