// The program's own converter between Shift-JIS and EUC-JP (the one Windows
// uses) against the platform's converter, which is iconv's EUC-JP-MS on
// POSIX: every code, both ways, must come out the same.

#include "text/converter.h"
#include "text/encoding.h"
#include "text/euc_jp_ms.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct Conversion {
    std::string text;
    std::size_t failedAt;

    bool operator==(const Conversion&) const = default;
};

std::string Hex(std::string_view bytes);

void PrintTo(const Conversion& c, std::ostream* os)
{
    *os << Hex(c.text) << " stopping at "
        << (c.failedAt == sjis::npos ? std::string("the end") : std::to_string(c.failedAt));
}

Conversion Ours(std::string_view in, bool toEuc)
{
    Conversion c;
    c.failedAt = toEuc ? sjis::ShiftJisToEucJpMs(in, c.text) : sjis::EucJpMsToShiftJis(in, c.text);
    return c;
}

Conversion Platforms(std::string_view in, bool toEuc)
{
    Conversion c;
    sjis::CConverter& converter =
        toEuc ? sjis::ConverterOnThisThread("EUC-JP-MS", "CP932") : sjis::ConverterOnThisThread("CP932", "EUC-JP-MS");
    c.failedAt = converter.Convert(in, c.text);
    return c;
}

std::string Hex(std::string_view bytes)
{
    std::string out;
    char buffer[4];
    for (const char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(c));
        out += buffer;
    }
    return out;
}

// Counts where the two converters differ on `in`, naming the first few.
void Compare(const std::string& in, bool toEuc, int& differences)
{
    const Conversion ours = Ours(in, toEuc);
    const Conversion platforms = Platforms(in, toEuc);
    if (ours != platforms && ++differences <= 20)
        ADD_FAILURE() << Hex(in) << ": " << ::testing::PrintToString(ours) << ", the platform "
                      << ::testing::PrintToString(platforms);
}

// Every pair of bytes: each double-byte code with every second byte, valid or
// not, and every single byte before another.
TEST(EucJpMs, EveryTwoBytesOfShiftJisConvertAsThePlatformDoes)
{
    int differences = 0;
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second)
            Compare({static_cast<char>(first), static_cast<char>(second)}, true, differences);
    EXPECT_EQ(differences, 0);
}

// Every two bytes, and every two behind 0x8F (the JIS X 0212 plane).
TEST(EucJpMs, EveryCodeOfEucJpConvertsAsThePlatformDoes)
{
    int differences = 0;
    for (const std::string& plane : {std::string(), std::string("\x8F")})
        for (int first = 0; first < 256; ++first)
            for (int second = 0; second < 256; ++second)
                Compare(plane + static_cast<char>(first) + static_cast<char>(second), false, differences);
    EXPECT_EQ(differences, 0);
}

TEST(EucJpMs, TheExtensionsHaveTheFormsBrowsersRead)
{
    struct Case {
        const char* utf8;
        const char* euc;
    };
    for (const Case& c :
         {Case{"①", "\xAD\xA1"}, Case{"㈱", "\xAD\xEA"}, Case{"№", "\xAD\xE2"}, Case{"纊", "\x8F\xD4\xE3"},
          Case{"ⅰ", "\x8F\xF3\xF3"}, Case{"ｱ", "\x8E\xB1"}, Case{"茶", "\xC3\xE3"}}) {
        const Conversion euc = Ours(Sjis(c.utf8), true);
        EXPECT_EQ(euc, (Conversion{c.euc, sjis::npos})) << c.utf8;
        EXPECT_EQ(Ours(euc.text, false), (Conversion{Sjis(c.utf8), sjis::npos})) << c.utf8;
    }
    // The NEC-selected copy of an IBM extension reads back as the IBM one.
    EXPECT_EQ(Ours("\xED\x40", true).text, "\x8F\xD4\xE3");
    EXPECT_EQ(Ours("\x8F\xD4\xE3", false).text, "\xFA\x5C");
}

TEST(EucJpMs, StopsAtTheFirstCharacterWithoutAForm)
{
    // A lead byte at the end, a second byte out of range, an unassigned code.
    for (const std::string& tail : {std::string("\x81"),
                                    std::string("\x81\x20"
                                                "a"),
                                    std::string("\x85\x40"
                                                "a")}) {
        const Conversion c = Ours(Sjis("茶") + tail, true);
        EXPECT_EQ(c, (Conversion{"\xC3\xE3", 2})) << Hex(tail);
        EXPECT_EQ(c, Platforms(Sjis("茶") + tail, true)) << Hex(tail);
    }
    for (const std::string& tail : {std::string("\xC3"), std::string("\x8F\xD4"),
                                    std::string("\x8E\xE0"
                                                "a"),
                                    std::string("\xA9\xA1"
                                                "a"),
                                    std::string("\xC3"
                                                "a")}) {
        const Conversion c = Ours("\xC3\xE3" + tail, false);
        EXPECT_EQ(c, (Conversion{Sjis("茶"), 2})) << Hex(tail);
        EXPECT_EQ(c, Platforms("\xC3\xE3" + tail, false)) << Hex(tail);
    }
}

} // namespace
