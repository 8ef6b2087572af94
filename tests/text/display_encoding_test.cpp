// Program text shown in a terminal's encoding, and telling Shift-JIS from
// bytes that are none.

#include "text/encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayEncoding, ShiftJisIsShownInTheTerminalsEncoding)
{
    const std::string text = Sjis("商品番号 ソ表");
    EXPECT_EQ(sjis::ToDisplayEncoding(text, "UTF-8"), "商品番号 ソ表");
    EXPECT_EQ(sjis::ToDisplayEncoding(text, "CP932"), text);
    // 商 is BEA6 in EUC-JP, ソ A5BD.
    EXPECT_EQ(sjis::ToDisplayEncoding(text, "EUC-JP").substr(0, 2), "\xBE\xA6");
    EXPECT_NE(sjis::ToDisplayEncoding(text, "EUC-JP").find("\xA5\xBD"), std::string::npos);
}

TEST(DisplayEncoding, WhatTheEncodingLacksBecomesAQuestionMark)
{
    EXPECT_EQ(sjis::ToDisplayEncoding(Sjis("A商B"), "ASCII"), "A?B");
    // An encoding iconv does not know shows UTF-8 rather than nothing.
    EXPECT_EQ(sjis::ToDisplayEncoding(Sjis("商"), "NO-SUCH-ENCODING"), "商");
}

TEST(DisplayEncoding, ValidShiftJisIsToldFromOtherBytes)
{
    EXPECT_TRUE(sjis::IsValid(Sjis("湯呑み ｶﾀｶﾅ")));
    EXPECT_TRUE(sjis::IsValid(""));
    EXPECT_FALSE(sjis::IsValid("\xE3\x81\x82"));  // UTF-8 "あ": a lead byte left alone at the end
    EXPECT_FALSE(sjis::IsValid("\x82\x20"));      // a lead byte before a blank
}

} // namespace
