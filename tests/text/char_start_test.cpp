/*
 * Checks that CharStart finds the beginning of the character a byte belongs to, on a fixed text
 * and against a plain walk from the front.
 */
#include "text/encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(SjisCharStart, FindsTheFirstByteOfTheCharacter)
{
    // 表 = 95 5C, 亜 = 88 9F: a second byte that looks like ASCII, and one that
    // could itself begin a character.
    const std::string text = Sjis("a表亜亜b");
    // The characters start at bytes 0, 1, 3, 5 and 7. The last call passes 5 as a known start to
    // search from.
    EXPECT_EQ(sjis::CharStart(text, 0), 0u);
    EXPECT_EQ(sjis::CharStart(text, 2), 1u);
    EXPECT_EQ(sjis::CharStart(text, 3), 3u);
    EXPECT_EQ(sjis::CharStart(text, 6), 5u);
    EXPECT_EQ(sjis::CharStart(text, 7), 7u);
    EXPECT_EQ(sjis::CharStart(text, 6, 5), 5u);
}

TEST(SjisCharStart, AgreesWithWalkingFromTheStart)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        std::string text(40, ' ');
        for (char& c : text)
            c = static_cast<char>(byte(random) % 3 == 0 ? 'x' : byte(random));
        std::size_t start = 0;
        std::size_t known = 0;
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            if (pos >= start + sjis::CharLength(text, start))
                start += sjis::CharLength(text, start);
            ASSERT_EQ(sjis::CharStart(text, pos), start) << round << " " << pos;
            ASSERT_EQ(sjis::CharStart(text, pos, known), start) << round << " " << pos;
            // known moves up at every fifth byte, so the start handed in is either the one
            // searched for or lies some characters before it.
            if (pos % 5 == 0)
                known = start;
        }
    }
}

} // namespace
