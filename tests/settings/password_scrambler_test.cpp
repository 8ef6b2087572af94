#include "settings/password_scrambler.h"

#include <gtest/gtest.h>

TEST(PasswordScrambler, PreparedKeyExchangesHalvesAndXors)
{
    const std::string word = "ABCDEF";
    const CPasswordScrambler scrambler(word);
    const std::vector<unsigned char> key = scrambler.PrepareKey();
    ASSERT_EQ(key.size(), 7u);
    const unsigned char want[] = {'D' ^ 'A', 'E' ^ 'B', 'F' ^ 'C', 'A' ^ 'D', 'B' ^ 'E', 'C' ^ 'F', 0};
    EXPECT_EQ(key, std::vector<unsigned char>(std::begin(want), std::end(want)));
}

TEST(PasswordScrambler, ScramblesOneBlockAsDescribed)
{
    // One block: halves exchanged, then XORed with the prepared key.
    const std::string word = "ABCDEF";
    const CPasswordScrambler scrambler(word);
    const std::vector<unsigned char> key = scrambler.PrepareKey();
    const std::vector<unsigned char> stored = scrambler.Scramble("x");
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored[0], 1);
    const unsigned char plainSwapped[] = {0, 0, 0, 'x', 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(stored[1 + i], plainSwapped[i] ^ key[i]) << i;
}

TEST(PasswordScrambler, ChainsEachBlockToTheScrambledOneBefore)
{
    // The stored form must stay readable across builds, so the chaining is
    // pinned byte for byte: each later block is XORed with the scrambled
    // bytes of the block before it, not with the key or its plain bytes.
    const std::string word = "ABCDEF";
    const CPasswordScrambler scrambler(word);
    const std::vector<unsigned char> key = scrambler.PrepareKey();
    const std::string password = "abcdefgh";
    const std::vector<unsigned char> stored = scrambler.Scramble(password);
    ASSERT_EQ(stored.size(), 13u);
    EXPECT_EQ(stored[0], 8);
    const unsigned char first[] = {'d', 'e', 'f', 'a', 'b', 'c'};
    const unsigned char second[] = {0, 0, 0, 'g', 'h', 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(stored[1 + i], first[i] ^ key[i]) << i;
        EXPECT_EQ(stored[7 + i], second[i] ^ stored[1 + i]) << i;
    }
    EXPECT_EQ(scrambler.Unscramble(stored), password);
}

TEST(PasswordScrambler, PaddedLengths)
{
    const CPasswordScrambler scrambler;
    EXPECT_EQ(scrambler.GetPaddedLength(1), 6u);
    EXPECT_EQ(scrambler.GetPaddedLength(6), 6u);
    EXPECT_EQ(scrambler.GetPaddedLength(7), 12u);
    EXPECT_EQ(scrambler.GetPaddedLength(16), 18u);
}

TEST(PasswordScrambler, RoundTripsEveryLengthFromOneToSixteen)
{
    const CPasswordScrambler scrambler;
    const std::string printable = "!aZ9~ Q#x0}`|@_-^";
    for (std::size_t length = 1; length <= 16; ++length) {
        const std::string password = printable.substr(0, length);
        const std::vector<unsigned char> stored = scrambler.Scramble(password);
        EXPECT_EQ(stored.size(), 1 + scrambler.GetPaddedLength(length));
        EXPECT_EQ(scrambler.Unscramble(stored), password) << length;
    }
}

TEST(PasswordScrambler, BlocksAreChained)
{
    const CPasswordScrambler scrambler;
    const std::vector<unsigned char> a = scrambler.Scramble("abcdefGHIJ");
    const std::vector<unsigned char> b = scrambler.Scramble("abcdefghij");
    EXPECT_TRUE(std::equal(a.begin() + 1, a.begin() + 7, b.begin() + 1)) << "same first block";
    EXPECT_FALSE(std::equal(a.begin() + 7, a.end(), b.begin() + 7));
    EXPECT_EQ(scrambler.Scramble("abcdefGHIJ"), a) << "equal passwords give equal stored values";
}

TEST(PasswordScrambler, BuiltInWordHasHalvesThatDifferEverywhere)
{
    const std::string& word = CPasswordScrambler::BuiltInKeyWord();
    ASSERT_EQ(word.size(), 6u);
    for (char c : word)
        EXPECT_TRUE(c >= 'A' && c <= 'Z');
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(word[i], word[i + 3]);
}

TEST(PasswordScrambler, DamagedDataGivesAnEmptyPassword)
{
    const CPasswordScrambler scrambler;
    std::vector<unsigned char> stored = scrambler.Scramble("password12");
    EXPECT_EQ(scrambler.Unscramble({}), "");
    EXPECT_EQ(scrambler.Unscramble(std::vector<unsigned char>(stored.begin(), stored.end() - 1)), "");
    stored[0] = 200; // above 127
    stored.resize(1 + 204, 0);
    EXPECT_EQ(scrambler.Unscramble(stored), "");
    EXPECT_EQ(scrambler.Unscramble({0}), "") << "length 0";
}
