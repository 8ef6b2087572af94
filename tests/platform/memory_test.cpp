/*
 * Checks that a large memory block starts zeroed, keeps its used front part when shrunk, and can
 * be empty or given back entirely.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

TEST(LargeBlock, StartsZeroAndKeepsWhatIsWrittenWhenShrunk)
{
    // Large enough for the large-page hint, with an odd size.
    constexpr std::size_t kSize = (9u << 20) + 123;
    CLargeBlock block(kSize);
    ASSERT_NE(block.Data(), nullptr);
    ASSERT_EQ(block.Size(), kSize);
    EXPECT_TRUE(std::all_of(block.Data(), block.Data() + kSize, [](char c) { return c == 0; }));
    constexpr std::size_t kUsed = (5u << 20) + 7;
    // A cycle of 251 does not divide any page size, so a page moved or lost by shrinking would
    // show up as wrong bytes.
    for (std::size_t i = 0; i < kUsed; ++i)
        block.Data()[i] = static_cast<char>(i % 251);
    block.Shrink(kUsed);
    // The size may stay above the request, since memory can be given back only in whole units.
    ASSERT_GE(block.Size(), kUsed);
    EXPECT_LE(block.Size(), kSize);
    for (std::size_t i = 0; i < kUsed; ++i)
        ASSERT_EQ(block.Data()[i], static_cast<char>(i % 251)) << "byte " << i;
    block.Shrink(kSize); // growing is no shrinking: nothing changes
    EXPECT_GE(block.Size(), kUsed);
}

TEST(LargeBlock, EmptyAndWhollyGivenBack)
{
    CLargeBlock empty(0);
    EXPECT_EQ(empty.Size(), 0u);
    CLargeBlock unused(1u << 20);
    unused.Shrink(0);
    EXPECT_EQ(unused.Size(), 0u);
}
