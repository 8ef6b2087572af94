/*
 * Checks the line that shows a product's number and name, and reading the number back from it. The
 * number is padded with blanks so that the name starts at byte 65, and the line is cut at 255
 * bytes.
 */
#include "pagegen/selected_line.h"

#include "text/encoding.h"

#include <gtest/gtest.h>

namespace {

std::string Repeat(const std::string& s, int times)
{
    std::string r;
    for (int i = 0; i < times; ++i)
        r += s;
    return r;
}

TEST(SelectedLine, LongLinesAreCutAt255BytesBetweenCharacters)
{
    const std::string id = "A1";
    // 65 + 200 bytes: cut to 255, that is 95 characters of the name.
    EXPECT_EQ(FormatSelectedLine(id, Repeat(Sjis("茶"), 100)), "A1" + std::string(63, ' ') + Repeat(Sjis("茶"), 95));
    // 65 + 191 bytes: the 255th byte would be a lone first byte.
    const std::string line = FormatSelectedLine(id, "x" + Repeat(Sjis("茶"), 95));
    // 65 + 1 + 94 * 2 = 254; one more character would end at 256.
    EXPECT_EQ(line.size(), 254u);
    EXPECT_EQ(line.substr(65), "x" + Repeat(Sjis("茶"), 94));
}

TEST(SelectedLine, NumberComesBackWithoutItsPadding)
{
    EXPECT_EQ(SelectedLineProductId(FormatSelectedLine("A1", Sjis("煎茶"))), "A1");
    // A 64-byte number leaves a single blank before the name.
    EXPECT_EQ(SelectedLineProductId(FormatSelectedLine(std::string(64, '9'), "x")), std::string(64, '9'));
    EXPECT_EQ(SelectedLineProductId(FormatSelectedLine("", "x")), "");
    EXPECT_EQ(SelectedLineProductId("short"), "short");
}

} // namespace
