#include "platform/atomic_file.h"
#include "platform/file_error.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::size_t FilesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(AtomicFileWriter, ReplacesTheWholeFile)
{
    TempFolder folder;
    folder.Write("data", "old content that is longer");
    ASSERT_TRUE(WriteFileAtomically(folder.File("data"), "new"));
    EXPECT_EQ(folder.Read("data"), "new");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(AtomicFileWriter, AnAbandonedWriteLeavesTheOldFile)
{
    TempFolder folder;
    folder.Write("data", "old");
    {
        CAtomicFileWriter writer(folder.File("data"));
        ASSERT_TRUE(writer.Open());
        writer.Write("half of the new");
        // No Commit: the write was interrupted.
    }
    EXPECT_EQ(folder.Read("data"), "old");
    EXPECT_EQ(FilesIn(folder.Path()), 1u) << "the temporary file is removed";
}

TEST(AtomicFileWriter, KeepsPermissionsOfTheOldFile)
{
    TempFolder folder;
    folder.Write("page.html", "old");
    ::chmod(folder.File("page.html").c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(folder.File("page.html"), "new"));
    EXPECT_EQ(ModeOf(folder.File("page.html")), 0640u);
}

TEST(AtomicFileWriter, NewFileGetsTheRequestedPermissions)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.File("secret"), "x", 0600));
    EXPECT_EQ(ModeOf(folder.File("secret")), 0600u);
}

TEST(AtomicFileWriter, FailsToOpenInAMissingFolder)
{
    TempFolder folder;
    EXPECT_FALSE(WriteFileAtomically(folder.File("missing/data"), "x"));
}

TEST(AtomicFileWriter, RefusesToReplaceAFolder)
{
    TempFolder folder;
    fs::create_directory(folder.File("dir"));
    EXPECT_FALSE(WriteFileAtomically(folder.File("dir"), "x"));
    EXPECT_TRUE(fs::is_directory(folder.File("dir")));
}

TEST(ReadWholeFile, ReadsBytesAfterNul)
{
    TempFolder folder;
    const std::string bytes("a\0b\xFF", 4);
    folder.Write("bin", bytes);
    EXPECT_EQ(ReadWholeFile(folder.File("bin")), bytes);
}

TEST(ReadWholeFile, MissingFileIsAFileError)
{
    TempFolder folder;
    try {
        ReadWholeFile(folder.File("none"));
        FAIL() << "no file error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetCause(), CFileException::openFailed);
        EXPECT_EQ(e.GetFileName(), folder.File("none"));
        EXPECT_NE(e.Describe().find(folder.File("none")), std::string::npos);
    }
}

TEST(AtomicFileWriter, TemporaryFileIsKnownByItsName)
{
    TempFolder folder;
    CAtomicFileWriter writer(folder.File("page.htm"));
    ASSERT_TRUE(writer.Open());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(IsAtomicWriterLeftover(names[0])) << names[0];

    for (const char* name : {"page.htm.tmp-a1B2c3", "x.tmp-000000"})
        EXPECT_TRUE(IsAtomicWriterLeftover(name)) << name;
    for (const char* name : {"page.htm", ".tmp-a1B2c3", "page.htm.tmp-a1B2c", "page.htm.tmp-a1B2c3d", "page.htm.tmp-a1B-c3",
                             "page.htm.TMP-a1B2c3", "page.htm.tmp_a1B2c3", ""})
        EXPECT_FALSE(IsAtomicWriterLeftover(name)) << name;
}
