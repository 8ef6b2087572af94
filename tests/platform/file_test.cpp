#include "platform/file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FileQueries, TellFilesFromFoldersAndMissingNames)
{
    TempFolder folder;
    folder.Write("page.html", "x");
    fs::create_directory(folder.File("img"));

    EXPECT_TRUE(IsRegularFile(folder.File("page.html")));
    EXPECT_FALSE(IsRegularFile(folder.File("img")));
    EXPECT_FALSE(IsRegularFile(folder.File("missing.html")));
    EXPECT_TRUE(PathExists(folder.File("img")));
    EXPECT_TRUE(IsFolder(folder.File("img")));
    EXPECT_FALSE(IsFolder(folder.File("page.html")));
    EXPECT_FALSE(IsFolder(folder.File("missing")));
}

TEST(FileQueries, AMissingFileMayBeWrittenAReadOnlyOneNot)
{
    TempFolder folder;
    folder.Write("page.html", "x");
    EXPECT_TRUE(IsWritableOrMissing(folder.File("page.html")));
    EXPECT_TRUE(IsWritableOrMissing(folder.File("new.html")));

    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes any file";
    fs::permissions(folder.File("page.html"), fs::perms::owner_read);
    errno = 0;
    EXPECT_FALSE(IsWritableOrMissing(folder.File("page.html")));
    EXPECT_EQ(errno, EACCES);
}

TEST(FileQueries, RemoveFileRemovesOnlyWhatIsThere)
{
    TempFolder folder;
    folder.Write("broken.jpg", "half");
    EXPECT_TRUE(RemoveFile(folder.File("broken.jpg")));
    EXPECT_FALSE(PathExists(folder.File("broken.jpg")));
    errno = 0;
    EXPECT_FALSE(RemoveFile(folder.File("broken.jpg")));
    EXPECT_EQ(errno, ENOENT);
}
