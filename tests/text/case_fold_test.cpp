/*
 * Checks that comparing Shift-JIS texts folds ASCII letters alone and works character by
 * character.
 */
#include "text/encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

TEST(SjisEqualIgnoringCase, FoldsOnlySingleByteLetters)
{
    EXPECT_TRUE(sjis::EqualIgnoringCase("Template\\PRODUCT", "TEMPLATE\\product"));
    EXPECT_FALSE(sjis::EqualIgnoringCase("template", "templates"));
    // [ and { differ by 0x20, just as a letter's two cases do, but are not letters.
    EXPECT_FALSE(sjis::EqualIgnoringCase("a[", "A{"));
    // ア is 83 41; 83 61 is another character whose second byte is "a".
    EXPECT_FALSE(sjis::EqualIgnoringCase(Sjis("ア"), "\x83\x61"));
    EXPECT_TRUE(sjis::EqualIgnoringCase(Sjis("アx"), Sjis("アX")));
    EXPECT_FALSE(sjis::EqualIgnoringCase(Sjis("ａ"), Sjis("Ａ")));
}
