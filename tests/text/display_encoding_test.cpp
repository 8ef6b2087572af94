// Program text shown in a terminal's encoding, and telling Shift-JIS from
// bytes that are none.

#include "text/converter.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <random>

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
    EXPECT_FALSE(sjis::IsValid("\xE3\x81\x82")); // UTF-8 "あ": a lead byte left alone at the end
    EXPECT_FALSE(sjis::IsValid("\x82\x20"));     // a lead byte before a blank
}

// The check walks a table of what the converter takes; on random bytes
// (mostly lead and trail bytes, so that pairs of every kind occur, among them
// unassigned ones) it must agree with converting the text.
TEST(DisplayEncoding, ValidityAgreesWithTheConverterOnRandomBytes)
{
    std::mt19937 random(26);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> lead(0x81, 0xFC);
    int valid = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int length = 1 + n % 7; length > 0; --length) {
            const int k = kind(random);
            text += static_cast<char>(k < 4 ? lead(random) : k < 6 ? 'a' + k : any(random));
        }
        std::string out;
        const bool converted = sjis::ConverterOnThisThread("UTF-8", "CP932").Convert(text, out) == std::string::npos;
        ASSERT_EQ(sjis::IsValid(text), converted) << testing::PrintToString(text);
        valid += converted;
    }
    EXPECT_GT(valid, 2000);
    EXPECT_LT(valid, 18000);
}

} // namespace
