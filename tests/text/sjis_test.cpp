#include "text/encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

TEST(SjisFind, NeverMatchesOnSecondByte)
{
    // 表 is 0x95 0x5C: its second byte is a backslash.
    const std::string text = Sjis("表\\");
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(sjis::Find(text, "\\"), 2u);
}
