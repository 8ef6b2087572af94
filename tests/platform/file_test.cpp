/*
 * Checks the small questions asked of the file system and the size limit of the log. The queries
 * are tried on a file, a folder and a missing name; where a call fails, errno is expected to tell
 * why. The log test fills a file up to its limit and follows it through two turns.
 */
#include "platform/file.h"
#include "platform/log_file.h"

#include "support/temp_folder.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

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

    // The checks above have already run; only the read-only case needs a process that permissions
    // bind.
    if (!PermissionsBindThisProcess())
        GTEST_SKIP() << "the superuser writes any file";
    fs::permissions(folder.File("page.html"), fs::perms::owner_read);
    // Cleared first so that the value checked below can only come from this call.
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

TEST(LogFile, PastItsSizeTheLogStartsAnewKeepingOneOldCopy)
{
    TempFolder folder;
    const std::string log = folder.File("plugin.log");
    const std::string line(1000, 'x');
    // Just short of the size: nothing moves yet.
    std::size_t written = 0;
    // Each append adds 1001 bytes, the line and its line feed. With a limit of 10000, for example,
    // the loop would stop after nine lines at 9009 bytes, because a tenth would reach 10010.
    while (written + line.size() + 1 < kLogRotationBytes) {
        AppendLogFileLine(log, line);
        written += line.size() + 1;
    }
    EXPECT_FALSE(PathExists(OldLogPathOf(log)));
    // This line crosses the limit yet stays in the same file: the size is looked at before a line
    // is added, so a log can end somewhat above its limit.
    AppendLogFileLine(log, line);
    const std::string full = folder.Read("plugin.log");
    ASSERT_GE(full.size(), kLogRotationBytes);

    // Now the file is found full, is moved aside whole, and the new line opens a fresh log.
    AppendLogFileLine(log, "first of the new log");
    EXPECT_EQ(folder.Read("plugin.log"), "first of the new log\n");
    EXPECT_EQ(folder.Read("plugin.log.old"), full);

    // One old copy only: the next turn replaces it.
    while (folder.Read("plugin.log").size() < kLogRotationBytes)
        AppendLogFileLine(log, line);
    const std::string second = folder.Read("plugin.log");
    AppendLogFileLine(log, "third");
    EXPECT_EQ(folder.Read("plugin.log.old"), second);
    EXPECT_EQ(folder.Read("plugin.log"), "third\n");
}
