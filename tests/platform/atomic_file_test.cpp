/*
 * Checks that files are replaced as a whole or not at all, for single files and for batches. New
 * content first goes to a temporary file beside the target, named after the target plus
 * ".vitrine-tmp-" and six letters or digits; committing puts it in place, and a writer or batch
 * destroyed without a commit removes it. A killed process cannot clean up, so the next good save
 * of the same target sweeps up what was left. Most tests therefore compare both the target's
 * content and the list of names in its folder. Reading a whole file back, and the error for a
 * missing one, is covered too.
 */
#include "platform/atomic_file.h"
#include "platform/file_error.h"

#include "support/temp_folder.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Counts the direct entries only; a subfolder counts as one and its content is not looked into.
std::size_t FilesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A set makes comparisons independent of the order in which the file system lists its entries.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The mask drops the file type bits, leaving a value that compares directly with a chmod argument.
unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

// The old content is longer than the new, so writing over it in place without truncating would
// leave a visible tail.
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
        // The inner scope ends the writer's life before the checks, since it is the destructor
        // that removes the temporary file.
        CAtomicFileWriter writer(folder.File("data"));
        ASSERT_TRUE(writer.Open());
        writer.Write("half of the new");
        // No Commit: the write was interrupted.
    }
    EXPECT_EQ(folder.Read("data"), "old");
    EXPECT_EQ(FilesIn(folder.Path()), 1u) << "the temporary file is removed";
}

// The replacement is a new file with a mode of its own, so the old mode has to be carried over on
// purpose. 0640 differs from the 0600 requested in the next test, so the two cases cannot be
// confused.
TEST(AtomicFileWriter, KeepsPermissionsOfTheOldFile)
{
    if (!FilesHavePermissionBits())
        GTEST_SKIP() << "no permission bits on this platform";
    TempFolder folder;
    folder.Write("page.html", "old");
    ::chmod(folder.File("page.html").c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(folder.File("page.html"), "new"));
    EXPECT_EQ(ModeOf(folder.File("page.html")), 0640u);
}

TEST(AtomicFileWriter, NewFileGetsTheRequestedPermissions)
{
    if (!FilesHavePermissionBits())
        GTEST_SKIP() << "no permission bits on this platform";
    TempFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.File("secret"), "x", 0600));
    EXPECT_EQ(ModeOf(folder.File("secret")), 0600u);
}

// The writer does not create missing parent folders; the save simply reports failure.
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

// The child process opens and half writes a file and then dies, while the parent inspects the
// folder and saves again.
TEST(AtomicFileWriter, AGoodSaveRemovesWhatAKilledOneLeft)
{
    TempFolder folder;
    folder.Write("product.dat", "old");
    // Killed part-way: no destructor removes the temporary file.
    const bool ran = RunInKilledChild([&] {
        // Never deleted: the child ends right after, as if killed.
        auto* writer = new CAtomicFileWriter(folder.File("product.dat"));
        if (writer->Open())
            writer->Write("half of the new");
    });
    if (!ran)
        GTEST_SKIP() << "no process to kill part-way on this platform";
    // The two entries are the untouched product.dat and the child's temporary file. Without this
    // check the sweep below could pass with nothing to sweep.
    ASSERT_EQ(FilesIn(folder.Path()), 2u) << "the killed save left its temporary file";
    EXPECT_EQ(folder.Read("product.dat"), "old");

    ASSERT_TRUE(WriteFileAtomically(folder.File("product.dat"), "new"));
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"product.dat"});
    EXPECT_EQ(folder.Read("product.dat"), "new");
}

// The sweep deletes files in the shop owner's folder, so a name must match in full: the exact
// target name, the marker, and exactly six letters or digits.
TEST(AtomicFileWriter, RemovesOnlyLeftoversOfItsOwnTarget)
{
    TempFolder folder;
    const std::set<std::string> others = {
        "page.html.vitrine-tmp-Ab3xY9", // another file's leftover
        "data.vitrine-tmp-Ab3xY",       // too short to be one
        "data.vitrine-tmp-Ab3xY9z",     // too long
        "data.vitrine-tmp-Ab3-Y9",      // not the writer's letters
        "data.bak",
        "xdata.vitrine-tmp-Ab3xY9",
        // The owner's own files that only look like temporary ones.
        "data.tmp-backup",
        "data.tmp-2024v1",
        "data.tmp-Ab3xY9",
    };
    for (const std::string& name : others)
        folder.Write(name, "keep");
    // Two leftovers of the same target, one with digits only, show that a single save removes all
    // of them and not just the first found.
    folder.Write("data.vitrine-tmp-Ab3xY9", "leftover");
    folder.Write("data.vitrine-tmp-000000", "leftover");

    ASSERT_TRUE(WriteFileAtomically(folder.File("data"), "new"));
    std::set<std::string> expected = others;
    expected.insert("data");
    EXPECT_EQ(NamesIn(folder.Path()), expected);
}

TEST(AtomicFileWriter, LeftoverOfATargetName)
{
    EXPECT_TRUE(IsAtomicWriterLeftoverOf("page.html.vitrine-tmp-Ab3xY9", "page.html"));
    // "page.htm" is a prefix of the leftover's name, but the marker does not follow it directly:
    // an "l" stands between.
    EXPECT_FALSE(IsAtomicWriterLeftoverOf("page.html.vitrine-tmp-Ab3xY9", "page.htm"));
    EXPECT_FALSE(IsAtomicWriterLeftoverOf("page.html.vitrine-tmp-Ab3xY9", ""));
    // A name ending in a double-byte character whose second byte is a backslash.
    EXPECT_TRUE(IsAtomicWriterLeftoverOf("\x95\x5C.vitrine-tmp-a1b2c3", "\x95\x5C"));
    EXPECT_TRUE(IsAtomicWriterLeftover("\x95\x5C.vitrine-tmp-a1b2c3"));
}

TEST(ReadWholeFile, ReadsBytesAfterNul)
{
    TempFolder folder;
    // The length is given because a plain literal would end at its first NUL, leaving one byte
    // instead of four.
    const std::string bytes("a\0b\xFF", 4);
    folder.Write("bin", bytes);
    EXPECT_EQ(ReadWholeFile(folder.File("bin")), bytes);
}

// Unlike the writer, which returns false, the reader throws, and the exception carries both the
// cause and the path for the message.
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

// The name is taken from a file the writer really made, so the recogniser and the writer cannot
// drift apart unnoticed.
TEST(AtomicFileWriter, TemporaryFileIsKnownByItsName)
{
    TempFolder folder;
    CAtomicFileWriter writer(folder.File("page.htm"));
    ASSERT_TRUE(writer.Open());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // The target does not exist yet, so the only entry is the temporary file that Open created.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(IsAtomicWriterLeftover(names[0])) << names[0];

    for (const char* name : {"page.htm.vitrine-tmp-a1B2c3", "x.vitrine-tmp-000000"})
        EXPECT_TRUE(IsAtomicWriterLeftover(name)) << name;
    // The near misses each break one part of the pattern: no marker, nothing before it, five or
    // seven characters after it, a hyphen among them, or a different marker.
    for (const char* name : {"page.htm", ".vitrine-tmp-a1B2c3", "page.htm.vitrine-tmp-a1B2c",
                             "page.htm.vitrine-tmp-a1B2c3d", "page.htm.vitrine-tmp-a1B-c3", "page.htm.TMP-a1B2c3",
                             "page.htm.tmp_a1B2c3", "index.html.tmp-backup", "index.html.tmp-2024v1", ""})
        EXPECT_FALSE(IsAtomicWriterLeftover(name)) << name;
}

// The batch spans two folders and includes a file that does not exist yet, sub/c.html, so both
// replacing and creating wait for Commit.
TEST(AtomicFileBatch, PutsEveryFileInPlaceOnlyAtCommit)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.File("sub"));
    folder.Write("a.html", "old a");
    folder.Write("sub/b.html", "old b");
    folder.Write("a.html.vitrine-tmp-Ab3dE9", "left by a killed save");
    {
        CAtomicFileBatch batch;
        batch.Add(folder.File("a.html"), "new a");
        batch.Add(folder.File("sub/b.html"), "new b");
        batch.Add(folder.File("sub/c.html"), "new c");
        // Add must leave the targets alone: the old text is still readable and the new file is not
        // there under its final name.
        EXPECT_EQ(folder.Read("a.html"), "old a");
        EXPECT_FALSE(std::filesystem::exists(folder.File("sub/c.html")));
        batch.Commit();
        EXPECT_TRUE(batch.IsEmpty());
    }
    EXPECT_EQ(folder.Read("a.html"), "new a");
    EXPECT_EQ(folder.Read("sub/b.html"), "new b");
    EXPECT_EQ(folder.Read("sub/c.html"), "new c");
    EXPECT_EQ(FilesIn(folder.Path()), 2u) << "a.html and sub: the leftover is gone";
    // Only b.html and c.html remain, so the batch left no temporary file in the subfolder.
    EXPECT_EQ(FilesIn(folder.File("sub")), 2u);
}

// Dropping a batch without Commit must undo its Add calls, as with a single writer.
TEST(AtomicFileBatch, AnUncommittedBatchLeavesTheOldFiles)
{
    TempFolder folder;
    folder.Write("a.html", "old a");
    {
        CAtomicFileBatch batch;
        batch.Add(folder.File("a.html"), "new a");
    }
    EXPECT_EQ(folder.Read("a.html"), "old a");
    EXPECT_EQ(FilesIn(folder.Path()), 1u) << "the temporary file is removed";
}
