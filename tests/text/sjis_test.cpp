#include "text/encoding.h"
#include "text/number.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// 表 is 0x95 0x5C and ソ is 0x83 0x5C: their second byte is a backslash.
// 機 is 0x8B 0x40: its second byte is '@'.
const std::string kHyo = Sjis("表");
const std::string kSo = Sjis("ソ");

} // namespace

TEST(SjisFind, NeverMatchesOnSecondByte)
{
    ASSERT_EQ(kHyo, "\x95\x5C");
    EXPECT_EQ(sjis::Find(kHyo, "\\"), sjis::npos);
    EXPECT_EQ(sjis::Find(kHyo + "\\", "\\"), 2u);
    EXPECT_EQ(sjis::Find(kSo + kHyo + "a\\b", "\\"), 5u);
    EXPECT_EQ(sjis::Find(Sjis("機@"), "@"), 2u);
}

TEST(SjisFind, MatchesAfterHalfWidthKatakana)
{
    // Half-width katakana are single bytes from 0xA1 to 0xDF; they must not be
    // taken for lead bytes.
    const std::string text = Sjis("ｷｬﾝｾﾙ\\");
    EXPECT_EQ(sjis::Find(text, "\\"), 5u);
}

TEST(SjisFind, StartsAtTheGivenBoundary)
{
    const std::string text = "ab" + kHyo + "ab";
    EXPECT_EQ(sjis::Find(text, "ab", 0), 0u);
    EXPECT_EQ(sjis::Find(text, "ab", 1), 4u);
    EXPECT_EQ(sjis::Find(text, "ab", 5), sjis::npos);
    EXPECT_EQ(sjis::Find(text, "", 3), 3u);
    EXPECT_EQ(sjis::Find(text, "a", 100), sjis::npos);
}

TEST(SjisFind, FindsDoubleByteNeedle)
{
    // The needle 0x5C 0x95 spans the end of one character and the start of
    // the next; it is no occurrence of anything a person wrote.
    const std::string text = kHyo + kHyo;
    EXPECT_EQ(sjis::Find(text, "\x5C\x95"), sjis::npos);
    EXPECT_EQ(sjis::Find(text, kHyo, 1), 2u);
}

TEST(SjisFindLast, SkipsSecondBytes)
{
    EXPECT_EQ(sjis::FindLast("a\\b\\" + kHyo, "\\"), 3u);
    EXPECT_EQ(sjis::FindLastOf("C:\\shop/" + kSo, "\\/"), 7u);
    EXPECT_EQ(sjis::FindLastOf(kSo, "\\/"), sjis::npos);
}

TEST(SjisReplaceAll, OnePassWithoutSearchingInsertedText)
{
    EXPECT_EQ(sjis::ReplaceAll("%A% and %A%", "%A%", "x%A%x"), "x%A%x and x%A%x");
    EXPECT_EQ(sjis::ReplaceAll("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(sjis::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(sjis::ReplaceAll("line\nline\n", "\n", "<BR>"), "line<BR>line<BR>");
}

TEST(SjisReplaceAll, LeavesSecondBytesAlone)
{
    const std::string text = kHyo + "\\" + kSo;
    EXPECT_EQ(sjis::ReplaceAll(text, "\\", "/"), kHyo + "/" + kSo);
}

TEST(SjisWholeCharPrefix, NeverEndsInALoneLeadByte)
{
    const std::string text = "abc" + kHyo + "d";
    EXPECT_EQ(sjis::WholeCharPrefix(text, 10), text);
    EXPECT_EQ(sjis::WholeCharPrefix(text, 6), text);
    EXPECT_EQ(sjis::WholeCharPrefix(text, 5), "abc" + kHyo);
    EXPECT_EQ(sjis::WholeCharPrefix(text, 4), "abc");
    EXPECT_EQ(sjis::WholeCharPrefix(text, 0), "");
}

TEST(SjisEndsOnWholeChar, OnlyALoneLeadByteAtTheEndFails)
{
    EXPECT_TRUE(sjis::EndsOnWholeChar(""));
    EXPECT_TRUE(sjis::EndsOnWholeChar("a"));
    EXPECT_TRUE(sjis::EndsOnWholeChar(kSo));                // 83 5C: the second byte ends it
    EXPECT_TRUE(sjis::EndsOnWholeChar("\x83\x83\x83\x83")); // two whole characters
    EXPECT_FALSE(sjis::EndsOnWholeChar("a\x83"));
    EXPECT_FALSE(sjis::EndsOnWholeChar(kSo + "\x83"));
    EXPECT_FALSE(sjis::EndsOnWholeChar("\x83\x83\x83"));
}

TEST(SjisTrim, WhiteSpaceAndSpaces)
{
    const std::string fullWidthSpace = Sjis("　");
    EXPECT_EQ(sjis::TrimWhiteSpace("\t 100\r\n"), "100");
    EXPECT_EQ(sjis::TrimWhiteSpace("\v\f"), "");
    EXPECT_EQ(sjis::TrimSpaces("\t 100 \n"), "\t 100 \n");
    EXPECT_EQ(sjis::TrimSpaces("  100  "), "100");
    EXPECT_EQ(sjis::TrimSpaces(" " + fullWidthSpace + "1" + fullWidthSpace + " "),
              fullWidthSpace + "1" + fullWidthSpace);
    EXPECT_EQ(sjis::TrimWhiteSpace(fullWidthSpace), fullWidthSpace);
}

TEST(SjisToInt32, ReadsLikeAtol)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  \t\n42", 42},
        {"+7", 7},
        {"-599", -599},
        {"12abc", 12},
        {"1,200", 1},
        {"- 5", 0},
        {"0x10", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
        {"99999999999999999999999", INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sjis::ToInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(SjisEncoding, RoundTripsJapanese)
{
    const std::string utf8 = "商品情報ファイルの作成に失敗しました ｷｬﾝｾﾙ ＭＳ Ｐゴシック ％";
    const std::optional<std::string> sjisText = sjis::FromUtf8(utf8);
    ASSERT_TRUE(sjisText.has_value());
    EXPECT_EQ(sjis::ToUtf8(*sjisText), utf8);
    EXPECT_EQ(Sjis("ルモラ"), "\x83\x8B\x83\x82\x83\x89");
}

TEST(SjisEncoding, RefusesWhatShiftJisCannotHold)
{
    EXPECT_FALSE(sjis::FromUtf8("emoji \xF0\x9F\x98\x80").has_value());
    EXPECT_FALSE(sjis::FromUtf8("bad \xC3").has_value());
}

// ASCII text skips the converter; it must come out as the converter gives
// it, the backslash and the tilde of paths included, and text with one
// double-byte character must still be converted whole.
TEST(SjisEncoding, AsciiTextComesOutAsTheConverterGivesIt)
{
    std::string every;
    for (int c = 0; c < 0x80; ++c)
        every += static_cast<char>(c);
    EXPECT_EQ(sjis::ToUtf8(every), every);
    EXPECT_EQ(sjis::ToUtf8(""), "");
    EXPECT_EQ(sjis::ToUtf8("C:\\shop\\~img\\" + Sjis("表") + ".jpg"), "C:\\shop\\~img\\表.jpg");
    EXPECT_EQ(sjis::FromUtf8(every), every);
}

TEST(SjisEncoding, ShowsDamagedBytesAsReplacementCharacters)
{
    EXPECT_EQ(sjis::ToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(sjis::ToUtf8("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(SjisFind, AgreesWithAWalkFromTheStartOnEveryPosition)
{
    // Characters whose second byte can also be a first byte (0x88 0x9F, 0x8B
    // 0x40), next to ones whose second byte is a backslash, and plain ASCII:
    // every hit must be reported exactly when a walk over whole characters
    // from the start lands on it.
    const std::string text = Sjis("亜機表ソ") + "\\a" + Sjis("亜亜") + "\x9F" + "\\" + Sjis("表") + "@\\";
    for (const std::string& needle :
         {std::string("\\"), std::string("@"), std::string("\x9F"), std::string("\x88\x9F")}) {
        std::vector<std::size_t> walked;
        for (std::size_t pos = 0; pos < text.size(); pos += sjis::CharLength(text, pos))
            if (text.compare(pos, needle.size(), needle) == 0)
                walked.push_back(pos);
        std::vector<std::size_t> found;
        for (std::size_t pos = sjis::Find(text, needle); pos != sjis::npos;
             pos = sjis::Find(text, needle, pos + needle.size()))
            found.push_back(pos);
        EXPECT_EQ(found, walked) << sjis::ToUtf8(needle);
    }
}

TEST(SjisAppendHtmlEscaped, EscapesTheFourMarkupBytesAndKeepsDoubleByteCharacters)
{
    std::string out = "value=\"";
    sjis::AppendHtmlEscaped(out, kSo + "&<\">" + kHyo + "&amp;");
    EXPECT_EQ(out, "value=\"" + kSo + "&amp;&lt;&quot;&gt;" + kHyo + "&amp;amp;");
}
