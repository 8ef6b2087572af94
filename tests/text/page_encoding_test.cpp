// Telling a page's encoding, and converting the program's text into it.

#include "text/encoding.h"
#include "text/page_encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string Utf8(const char* literal)
{
    return literal; // source files are UTF-8
}

// Goes by way of Shift-JIS, so the text must have a form there as well as in EUC-JP. The check is
// an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a value.
std::string EucJp(std::string_view utf8)
{
    const PageTextConversion converted = ShiftJisToPage(Sjis(utf8), PageEncoding::EucJp);
    EXPECT_TRUE(converted.Converted());
    return converted.text;
}

struct DetectionCase {
    const char* what;
    std::string page;
    // Empty when the page is marked as something other than the three encodings, such as UTF-16 or
    // iso-2022-jp.
    std::optional<PageEncoding> encoding;
    // The declared name in the page's own spelling and case, or the name that goes with a byte
    // order mark. It is empty when the encoding was told from the bytes alone.
    std::string label;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's
// description. Without it a failure would show the raw bytes of the struct.
void PrintTo(const DetectionCase& c, std::ostream* os)
{
    *os << c.what;
}

class PageEncodingDetection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(PageEncodingDetection, FindsTheEncoding)
{
    const DetectionCase& c = GetParam();
    const DetectedPageEncoding detected = DetectPageEncoding(c.page);
    EXPECT_EQ(detected.encoding, c.encoding);
    EXPECT_EQ(detected.label, c.label);
}

// The same markup and words in two encodings, so that a row can put a body in one encoding behind
// a declaration of another and show that the declaration decides.
const std::string kJapaneseUtf8 = Utf8("<p>宇治抹茶</p>");
const std::string kJapaneseSjis = Sjis("<p>宇治抹茶</p>");

// A byte order mark beats a declaration, and a declaration beats the bytes of the body. With
// neither, valid UTF-8 holding Japanese is UTF-8 and other bytes are Shift-JIS. Plain ASCII is
// valid UTF-8 too, yet stays Shift-JIS. A declared but unknown encoding gives no encoding rather
// than a guess. The UTF-16 rows pass the length 6 to std::string, since a bare literal would end
// at its first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageEncodingDetection,
    ::testing::Values(
        DetectionCase{"bom", "\xEF\xBB\xBF<html>" + kJapaneseUtf8, PageEncoding::Utf8, "UTF-8"},
        DetectionCase{"bom wins over a declaration", "\xEF\xBB\xBF<meta charset=\"Shift_JIS\">", PageEncoding::Utf8,
                      "UTF-8"},
        DetectionCase{"utf-16 bom", std::string("\xFF\xFE<\0h\0", 6), std::nullopt, "UTF-16LE"},
        DetectionCase{"utf-16 big-endian bom", std::string("\xFE\xFF\0<\0h", 6), std::nullopt, "UTF-16BE"},
        DetectionCase{"meta charset", "<html><head><meta charset=\"utf-8\">" + kJapaneseSjis, PageEncoding::Utf8,
                      "utf-8"},
        DetectionCase{"meta charset unquoted, upper case", "<META CHARSET=EUC-JP>", PageEncoding::EucJp, "EUC-JP"},
        DetectionCase{"http-equiv",
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">" + kJapaneseUtf8,
                      PageEncoding::ShiftJis, "Shift_JIS"},
        DetectionCase{"http-equiv after content", "<meta content='text/html;charset=x-sjis' http-equiv='content-type'>",
                      PageEncoding::ShiftJis, "x-sjis"},
        DetectionCase{"content without the pragma is no declaration",
                      "<meta name=\"x\" content=\"charset=utf-8\">" + kJapaneseSjis, PageEncoding::ShiftJis, ""},
        DetectionCase{"windows-31j", "<meta charset=\"Windows-31J\">", PageEncoding::ShiftJis, "Windows-31J"},
        DetectionCase{"unknown declared", "<meta charset=\"iso-2022-jp\">" + kJapaneseSjis, std::nullopt,
                      "iso-2022-jp"},
        DetectionCase{"declaration in a comment is no declaration",
                      "<!-- <meta charset=\"euc-jp\"> -->" + kJapaneseUtf8, PageEncoding::Utf8, ""},
        DetectionCase{"declaration in an attribute is no declaration",
                      "<div title='<meta charset=euc-jp>'>" + kJapaneseSjis, PageEncoding::ShiftJis, ""},
        DetectionCase{"the first declaration counts", "<meta charset=\"utf-8\"><meta charset=\"euc-jp\">",
                      PageEncoding::Utf8, "utf-8"},
        DetectionCase{"declaration beyond the top is not seen",
                      "<html>" + std::string(kEncodingDeclarationSpan, ' ') + "<meta charset=\"euc-jp\">" +
                          kJapaneseSjis,
                      PageEncoding::ShiftJis, ""},
        DetectionCase{"undeclared valid utf-8", "<html>" + kJapaneseUtf8, PageEncoding::Utf8, ""},
        DetectionCase{"undeclared shift-jis", "<html>" + kJapaneseSjis, PageEncoding::ShiftJis, ""},
        DetectionCase{"undeclared ascii stays shift-jis", "<html><p>tea</p></html>", PageEncoding::ShiftJis, ""},
        DetectionCase{"undeclared euc-jp is taken for shift-jis as before", "<html>" + EucJp("<p>宇治抹茶</p>"),
                      PageEncoding::ShiftJis, ""},
        DetectionCase{"empty page", "", PageEncoding::ShiftJis, ""}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "utf-16 bom"
        // becomes "utf_16_bom". Names must also be unique: two descriptions that differ in
        // punctuation alone would collide.
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PageEncodingOfLabel, KnowsBrowsersLabelsOfTheThree)
{
    for (const char* label : {"shift_jis", "SJIS", "ms_kanji", "windows-31j", "csShiftJIS", "x-sjis", "cp932"})
        EXPECT_EQ(PageEncodingOfLabel(label), PageEncoding::ShiftJis) << label;
    // Case and surrounding white space do not matter, but the rest must match as a whole: "utf-8x"
    // below is no label of UTF-8.
    for (const char* label : {"utf-8", "UTF8", " utf-8\t", "unicode-1-1-utf-8"})
        EXPECT_EQ(PageEncodingOfLabel(label), PageEncoding::Utf8) << label;
    for (const char* label : {"euc-jp", "X-EUC-JP", "cseucpkdfmtjapanese"})
        EXPECT_EQ(PageEncodingOfLabel(label), PageEncoding::EucJp) << label;
    for (const char* label : {"iso-2022-jp", "utf-16", "iso-8859-1", "", "utf-8x"})
        EXPECT_EQ(PageEncodingOfLabel(label), std::nullopt) << label;
}

TEST(IsValidUtf8, RefusesWhatBrowsersWouldReplace)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8(Utf8("抹茶 ﾃｨｰ 😀")));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong "/"
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));     // overlong "/"
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // beyond U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE6\x8A"));         // cut short
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // escape. E6 calls for two continuation bytes, and "a" stands where the second should be.
    EXPECT_FALSE(IsValidUtf8("\xE6\x8A"
                             "a"));
    // 抹 is 96 95 in Shift-JIS, and 96 is a continuation byte, which cannot begin a UTF-8
    // character.
    EXPECT_FALSE(IsValidUtf8(Sjis("抹茶")));
}

TEST(ShiftJisToPage, WritesTheProgramsTextInEachEncoding)
{
    // ソ and 表 have a backslash, 5C, as their second byte, and ① is an extension character, so the
    // name covers more than plain kana and kanji.
    const std::string name = Sjis("ソフト表紙の茶譜 ①～");
    EXPECT_EQ(ShiftJisToPage(name, PageEncoding::ShiftJis).text, name);
    const PageTextConversion utf8 = ShiftJisToPage(name, PageEncoding::Utf8);
    ASSERT_TRUE(utf8.Converted());
    EXPECT_EQ(utf8.text, sjis::ToUtf8(name));
    const PageTextConversion euc = ShiftJisToPage(name, PageEncoding::EucJp);
    ASSERT_TRUE(euc.Converted());
    // Going back must give the same bytes, not merely characters that look alike.
    EXPECT_EQ(PageToShiftJis(euc.text, PageEncoding::EucJp).text, name) << "and back";
    // Three characters of two bytes: ソ is A5 BD, フ A5 D5 and ト A5 C8.
    EXPECT_EQ(euc.text.substr(0, 6), "\xA5\xBD\xA5\xD5\xA5\xC8") << "ソフト";
}

TEST(ShiftJisToPage, NamesTheFirstCharacterItCannotConvert)
{
    // 0x85 0x40 is no character of code page 932; a lead byte that ends the
    // text is half of one.
    const std::string text = Sjis("茶") + "a\x85\x40" + Sjis("葉") + "\x85\x40";
    for (const PageEncoding encoding : {PageEncoding::Utf8, PageEncoding::EucJp}) {
        const PageTextConversion converted = ShiftJisToPage(text, encoding);
        // The offset counts bytes of the Shift-JIS input: 茶 takes 0 and 1, "a" is at 2, so the bad
        // code starts at 3. The second bad code, behind 葉, must not be the one reported.
        EXPECT_EQ(converted.failedAt, 3u);
    }
    EXPECT_EQ(ShiftJisToPage(Sjis("茶") + "\x81", PageEncoding::Utf8).failedAt, 2u);
    // No conversion takes place here, so the same bad codes do not count as a failure.
    EXPECT_TRUE(ShiftJisToPage(text, PageEncoding::ShiftJis).Converted()) << "Shift-JIS is taken as it is";
}

// Checked against Chromium's EUC-JP: A D A1 reads as "①", 8F D4 E3 as "纊",
// but F5 A1 and 8F F3 F3, where iconv puts user-defined characters and "ⅰ",
// read as nothing.
TEST(ShiftJisToPage, RefusesInEucJpWhatBrowsersWouldMisread)
{
    EXPECT_TRUE(ShiftJisToPage(Sjis("①㈱№纊"), PageEncoding::EucJp).Converted());
    // 茶 takes two bytes, so the refused character starts at offset 2.
    EXPECT_EQ(ShiftJisToPage(Sjis("茶ⅰ"), PageEncoding::EucJp).failedAt, 2u);
    EXPECT_EQ(ShiftJisToPage(Sjis("茶") + "\xF0\x40", PageEncoding::EucJp).failedAt, 2u) << "a user-defined character";
    // The same two characters pass on a UTF-8 page: the refusal belongs to EUC-JP, not to the
    // characters.
    EXPECT_TRUE(ShiftJisToPage(Sjis("茶ⅰ") + "\xF0\x40", PageEncoding::Utf8).Converted());
}

TEST(PageToShiftJis, NamesTheFirstCharacterWithoutAShiftJisForm)
{
    const PageTextConversion converted = PageToShiftJis(Utf8("img/茶😀.jpg"), PageEncoding::Utf8);
    // The offset is in bytes of the page's text: "img/" is 4 and 茶 is 3 in UTF-8, which makes 7.
    // Counted in Shift-JIS it would be 6.
    EXPECT_EQ(converted.failedAt, 7u);
    const PageTextConversion fine = PageToShiftJis(Utf8("img/表紙.jpg"), PageEncoding::Utf8);
    ASSERT_TRUE(fine.Converted());
    EXPECT_EQ(fine.text, Sjis("img/表紙.jpg"));
}

// On a UTF-8 page the bytes of "表" (E8 A1 A8) and "紙" (E7 B4 99) look
// like Shift-JIS lead and second bytes, and would hide the "<" behind them
// from a Shift-JIS search.
TEST(FindInPage, SearchesBytesOnPagesInOtherEncodings)
{
    const std::string page = Utf8("ソフト表紙<!--VIEWNAM-->");
    // Shows first that a Shift-JIS search does miss the marker, as otherwise the checks below
    // would prove little. Read as Shift-JIS, the last byte of 紙, 99, is a lead byte and takes the
    // "<" as its second byte.
    ASSERT_EQ(sjis::Find(page, "<!--VIEWNAM-->"), sjis::npos) << "the fault this guards against";
    // The marker is 14 bytes long and ends the page, so the hit is at 15, behind five characters
    // of three bytes.
    EXPECT_EQ(FindInPage(PageEncoding::Utf8, page, "<!--VIEWNAM-->"), page.size() - 14);
    EXPECT_EQ(FindInPage(PageEncoding::Utf8, page, "<", page.size()), sjis::npos);
    // A start at the end of the page or beyond it finds nothing and is no error.
    EXPECT_EQ(FindInPage(PageEncoding::Utf8, page, "<", page.size() + 1), sjis::npos);

    const std::string euc = EucJp("ソフト表紙") + "<!--VIEWNAM-->";
    EXPECT_EQ(FindInPage(PageEncoding::EucJp, euc, "<!--VIEWNAM-->"), euc.size() - 14);

    const std::string sjisPage = Sjis("表\\");
    // 表 is 95 5C, so a plain byte search would stop at offset 1, inside the character. The real
    // backslash is at 2.
    EXPECT_EQ(FindInPage(PageEncoding::ShiftJis, sjisPage, "\\"), 2u) << "Shift-JIS rules on Shift-JIS pages";
}

} // namespace
