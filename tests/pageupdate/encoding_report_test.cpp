// The log lines about a page's encoding, as the log shows them.

#include "page_update_fixture.h"

#include "pageupdate/encoding_report.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

// Pins the exact wording of the log lines written when a page's encoding stands in the way of an
// update. The texts come back in Shift-JIS, so most checks pass them through sjis::ToUtf8 to
// compare them with the UTF-8 literals here. The number given with a text is the byte offset of
// the offending character.
TEST(EncodingReport, UnwritableCharacterNamesTheProductTheCharacterAndTheEncoding)
{
    const std::string name = Sjis("茶①");
    EXPECT_EQ(sjis::ToUtf8(UnwritableCharText("T-1", name, 2, PageEncoding::EucJp)),
              "  商品番号：T-1の置換に失敗しました。（「①」(0x8740)はページの文字コードEUC-JPで書けません。）");
    EXPECT_EQ(UnwritableCharText("T-1", name, 2, PageEncoding::EucJp).substr(0, SectionFailureText("T-1").size()),
              SectionFailureText("T-1"))
        << "begins as every failure of a product does";
}

TEST(EncodingReport, BytesThatAreNoCharacterAreShownByTheirCodeOnly)
{
    // Offset 1 skips the "x". Both bytes are shown as one code, but without a quoted character,
    // since the pair has none.
    EXPECT_EQ(sjis::ToUtf8(UnwritableCharText("A", "x\x85\x40", 1, PageEncoding::Utf8)),
              "  商品番号：Aの置換に失敗しました。（(0x8540)はページの文字コードUTF-8で書けません。）");
    // The lead byte ends the text, so its code is a single byte.
    EXPECT_EQ(sjis::ToUtf8(UnwritableCharText("A", "x\x81", 1, PageEncoding::Utf8)),
              "  商品番号：Aの置換に失敗しました。（(0x81)はページの文字コードUTF-8で書けません。）");
}

TEST(EncodingReport, UnreadablePictureSourceShowsTheCharactersCode)
{
    // Offset 4 is just past "img/". The four UTF-8 bytes are decoded to a code point, while the
    // EUC-JP case below shows its raw bytes.
    EXPECT_EQ(sjis::ToUtf8(UnreadableCharText("A", "img/\xF0\x9F\x98\x80.jpg", 4, PageEncoding::Utf8)),
              "  商品番号：Aの置換に失敗しました。（画像の場所に、Shift-JISで書けない文字U+1F600があります。）");
    EXPECT_EQ(sjis::ToUtf8(UnreadableCharText("A", "img/\xFE\xFE.jpg", 4, PageEncoding::EucJp)),
              "  商品番号：Aの置換に失敗しました。（画像の場所に、Shift-JISで書けない文字0xFEFEがあります。）");
}

TEST(EncodingReport, UnhandledEncodingShowsOnlyPrintableAsciiOfTheLabel)
{
    EXPECT_EQ(sjis::ToUtf8(UnhandledEncodingText("iso-2022-jp")),
              "ページの文字コード「iso-2022-jp」には対応していないため、このページは更新しませんでした。\r\n");
    EXPECT_EQ(
        sjis::ToUtf8(UnhandledEncodingText("x\r\n2026/01/01 00:00:00 : \x82\xA0")),
        "ページの文字コード「x??2026/01/01 00:00:00 : ??」には対応していないため、このページは更新しませんでした。\r\n")
        << "a label cannot forge a line of its own";
    EXPECT_EQ(sjis::ToUtf8(UnhandledEncodingText(std::string(100, 'a'))),
              "ページの文字コード「" + std::string(40, 'a') +
                  "...」には対応していないため、このページは更新しませんでした。\r\n");
}
