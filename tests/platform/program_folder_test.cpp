/*
 * Checks that the program folder ends in a slash and can be replaced for a test.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

TEST(ProgramFolder, IsTheExecutablesFolderWithTrailingSeparator)
{
    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(GetProgramFolder(), folder);
}

TEST(ProgramFolder, TestSeamAddsTheSeparatorAndCanBeUndone)
{
    const std::string real = GetProgramFolder();
    SetProgramFolderForTesting("/tmp/shop");
    EXPECT_EQ(GetProgramFolder(), "/tmp/shop/");
    // An empty name brings the real folder back for later tests.
    SetProgramFolderForTesting("");
    EXPECT_EQ(GetProgramFolder(), real);
}
