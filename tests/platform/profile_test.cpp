/*
 * Checks the settings file vitrine.ini, which lies in the temporary folder each test creates
 * first. Reads look up a section and key without regard to case and fall back to a default; writes
 * read the present file, change it and replace it whole. That is why the tests care about
 * everything a write did not mean to touch: comments, other sections, odd line ends and keys
 * written by others at the same time. A CProfileWriter collects several values and applies them
 * together at Commit, or not at all.
 */
#include "platform/profile.h"
#include "text/encoding.h"

#include "support/temp_folder.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>

#include "platform/file_lock.h"

#include <sys/stat.h>

#include <thread>
#include <vector>

TEST(Profile, AbsentKeysGiveTheDefaults)
{
    TempFolder folder;
    // Starts non-empty to show that a failed read clears the caller's bytes and does not leave old
    // ones behind.
    std::vector<unsigned char> bytes{1};
    EXPECT_EQ(GetProfileString("Tessera", "Account", "none"), "none");
    EXPECT_EQ(GetProfileInt("Tessera", "Stock", -1), -1);
    EXPECT_FALSE(GetProfileBinary("Tessera", "Password", bytes));
    EXPECT_TRUE(bytes.empty());
}

// The file keeps the spelling of the first write; later writes in another case change only the
// value.
TEST(Profile, NamesMatchWithoutRegardToCase)
{
    TempFolder folder;
    ASSERT_TRUE(WriteProfileInt("Template", "Item", 3));
    EXPECT_EQ(GetProfileInt("TEMPLATE", "ITEM", 1), 3);
    ASSERT_TRUE(WriteProfileInt("template", "item", 4));
    EXPECT_EQ(GetProfileInt("Template", "Item", 1), 4);
    // Still one entry: the second write replaced the first.
    EXPECT_EQ(folder.Read("vitrine.ini"), WithPlatformLineEnds("[Template]\nItem=4\n"));
}

TEST(Profile, ValuesRoundTrip)
{
    TempFolder folder;
    // The value contains an equals sign itself, so a line must be split at its first one only.
    const std::string name = Sjis("ルモラ商店 = 本店");
    // Includes NUL and bytes above 0x7F, which could not stand in a text line as they are.
    const std::vector<unsigned char> bytes{0x00, 0x7F, 0x80, 0xFF};
    ASSERT_TRUE(WriteProfileString("Tessera", "UserID", name));
    ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", -1));
    ASSERT_TRUE(WriteProfileBinary("Tessera", "Password", bytes));
    ASSERT_TRUE(WriteProfileString("Server", "TesseraURL", "https://a.example/upload.cgi"));
    EXPECT_EQ(GetProfileString("Tessera", "UserID"), name);
    EXPECT_EQ(GetProfileInt("Tessera", "Stock", 0), -1);
    std::vector<unsigned char> read;
    ASSERT_TRUE(GetProfileBinary("Tessera", "Password", read));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(GetProfileString("Server", "TesseraURL"), "https://a.example/upload.cgi");
}

// An empty value differs from an absent one: the read succeeds, and the default "x" is not used.
TEST(Profile, EmptyValueIsPresent)
{
    TempFolder folder;
    ASSERT_TRUE(WriteProfileString("Tessera", "Password", ""));
    std::vector<unsigned char> read{9};
    EXPECT_TRUE(GetProfileBinary("Tessera", "Password", read));
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(GetProfileString("Tessera", "Password", "x"), "");
}

TEST(Profile, ReadsAHandEditedFile)
{
    TempFolder folder;
    folder.Write("vitrine.ini", "; edited by hand\r\n"
                                "[ Server ]\r\n"
                                "TesseraURL = https://b.example/upload.cgi\r\n"
                                "[Tessera]\r\n"
                                "Stock=1 extra\r\n"
                                "Password=ZZ\r\n");
    // Spaces around the section name and before the equals sign are ignored, but the one after it
    // belongs to the value.
    EXPECT_EQ(GetProfileString("server", "tesseraurl"), " https://b.example/upload.cgi");
    // A number is read as far as its digits go, so the text after the 1 is ignored.
    EXPECT_EQ(GetProfileInt("Tessera", "Stock", 0), 1);
    std::vector<unsigned char> read{9};
    EXPECT_TRUE(GetProfileBinary("Tessera", "Password", read)) << "damaged hex is present but empty";
    EXPECT_TRUE(read.empty());
}

TEST(Profile, WritesKeepOtherSectionsAndComments)
{
    TempFolder folder;
    folder.Write("vitrine.ini", "; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(WriteProfileInt("A", "z", 3));
    ASSERT_TRUE(WriteProfileInt("C", "w", 4));
    // The new key z goes after the last key of its section, before the blank line, and the new
    // section C is put at the end behind a blank line of its own.
    EXPECT_EQ(folder.Read("vitrine.ini"), WithPlatformLineEnds("; keep me\n[A]\nx=1\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n"));
}

TEST(Profile, EitherLineEndIsReadAndTheFileIsWrittenWithThePlatforms)
{
    // A profile copied from the other platform reads the same, and the next
    // write gives every line the platform's own end: CR LF on Windows, where
    // the shop owner may open it in an editor that shows bare line feeds as
    // one long line.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(lineEnd)));
        TempFolder folder;
        const std::string nl = lineEnd;
        folder.Write("vitrine.ini", "; kept" + nl + "[Tessera]" + nl + "Account=1" + nl + "UserID=shop" + nl + nl +
                                        "[Splash]" + nl + "Startup=0" + nl);
        EXPECT_EQ(GetProfileString("Tessera", "Account"), "1");
        EXPECT_EQ(GetProfileString("Tessera", "UserID"), "shop");
        EXPECT_EQ(GetProfileInt("Splash", "Startup", 1), 0);
        // Changing one key rewrites every line, so the comment and the other section must come out
        // with the platform's line ends too.
        ASSERT_TRUE(WriteProfileString("Tessera", "UserID", "other"));
        const std::string end = PlatformLineEnd();
        EXPECT_EQ(folder.Read("vitrine.ini"), "; kept" + end + "[Tessera]" + end + "Account=1" + end + "UserID=other" +
                                                  end + end + "[Splash]" + end + "Startup=0" + end);
    }
}

TEST(Profile, ValuesReadBackTheSameAfterAnyWrite)
{
    // However many carriage returns end a line, also the file's last one, the
    // value read now is the one read after the file has been written again.
    for (const char* lineEnd : {"\n", "\r\n", "\r\r\n", "\r\r\r\n"}) {
        // Combined with the four line ends this gives twenty files; the empty string stands for a
        // last line with no end at all.
        for (const char* lastEnd : {"", "\r", "\r\r", "\n", "\r\r\n"}) {
            SCOPED_TRACE(::testing::PrintToString(std::string(lineEnd) + "|" + lastEnd));
            TempFolder folder;
            folder.Write("vitrine.ini", std::string("[A]") + lineEnd + "x=one" + lineEnd + "y= two " + lastEnd);
            EXPECT_EQ(GetProfileString("A", "x"), "one");
            EXPECT_EQ(GetProfileString("A", "y"), " two ");
            // The write goes to an unrelated section, which still makes the whole file pass
            // through reading and writing.
            ASSERT_TRUE(WriteProfileInt("B", "z", 1));
            EXPECT_EQ(GetProfileString("A", "x"), "one");
            EXPECT_EQ(GetProfileString("A", "y"), " two ");
        }
    }
}

TEST(Profile, ACarriageReturnInsideALineStaysInItsValue)
{
    TempFolder folder;
    folder.Write("vitrine.ini", "[A]\nx=a\rb\r\n");
    EXPECT_EQ(GetProfileString("A", "x"), "a\rb");
    ASSERT_TRUE(WriteProfileInt("A", "z", 1));
    EXPECT_EQ(GetProfileString("A", "x"), "a\rb");
    // So a value read can always be written back.
    ASSERT_TRUE(WriteProfileString("A", "y", "c\rd"));
    EXPECT_EQ(GetProfileString("A", "y"), "c\rd");
    // A carriage return at the end of a value would count as part of the line end when read back
    // and be lost, so it is refused and the earlier value stays.
    EXPECT_FALSE(WriteProfileString("A", "y", "ends in\r"));
    EXPECT_EQ(GetProfileString("A", "y"), "c\rd");
}

TEST(ProfileWriter, WritesEveryValueWithOneReplacement)
{
    TempFolder folder;
    folder.Write("vitrine.ini", "[A]\nx=old\n");
    CProfileWriter writer;
    writer.WriteString("A", "x", "new");
    writer.WriteInt("B", "n", -7);
    writer.WriteBinary("B", "bin", {0x00, 0xAB});
    writer.WriteString("a", "X", "newer"); // the same key: the later value wins
    EXPECT_EQ(GetProfileString("A", "x"), "old") << "nothing is written before Commit";
    ASSERT_TRUE(writer.Commit());
    // The replaced key keeps its first spelling and place, and the sections follow in the order
    // they were first written. Bytes are stored as upper-case hex, two digits each.
    EXPECT_EQ(folder.Read("vitrine.ini"), WithPlatformLineEnds("[A]\nx=newer\n\n[B]\nn=-7\nbin=00AB\n"));
}

// The first value alone would be acceptable, but the line feed in the second one makes Commit
// refuse both.
TEST(ProfileWriter, OneRefusedValueWritesNothing)
{
    TempFolder folder;
    folder.Write("vitrine.ini", "[A]\nx=old\n");
    CProfileWriter writer;
    writer.WriteString("A", "x", "new");
    writer.WriteString("A", "y", "two\nlines");
    EXPECT_FALSE(writer.Commit());
    // Compared with bare line feeds on every platform, since a refused commit must not even
    // normalise the line ends.
    EXPECT_EQ(folder.Read("vitrine.ini"), "[A]\nx=old\n");
}

// The part after the line feed would become a line of its own in the file and be read as something
// else.
TEST(Profile, RefusesLineBreaksInsteadOfCorruptingTheFile)
{
    TempFolder folder;
    EXPECT_FALSE(WriteProfileString("A", "x", "one\ntwo"));
    EXPECT_EQ(GetProfileString("A", "x", "absent"), "absent");
}

// The profile can hold passwords, so it is created with mode 0600.
TEST(Profile, NewFileIsReadableByItsOwnerOnly)
{
    if (!FilesHavePermissionBits())
        GTEST_SKIP() << "no permission bits on this platform";
    TempFolder folder;
    ASSERT_TRUE(WriteProfileString("Tessera", "Account", "1"));
    struct stat st {};
    ASSERT_EQ(::stat(folder.File("vitrine.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Keeping the old mode, as an ordinary replacement does, would leave the password readable by
// everyone under 0644.
TEST(Profile, WritingAPasswordTightensAnOpenProfileToItsOwner)
{
    if (!FilesHavePermissionBits())
        GTEST_SKIP() << "no permission bits on this platform";
    TempFolder folder;
    folder.Write("vitrine.ini", "[Tessera]\nAccount=1\n");
    ASSERT_EQ(::chmod(folder.File("vitrine.ini").c_str(), 0644), 0);
    ASSERT_TRUE(WriteProfileBinary("Tessera", "Password", {0x12, 0x34}));
    struct stat st {};
    ASSERT_EQ(::stat(folder.File("vitrine.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Each write replaces the whole file, so reading, changing and replacing must happen as one step.
// Otherwise a writer that read the file before another's replacement would put back a version
// without the other's key. Four writers with 25 keys each must leave all 100.
TEST(ProfileWriter, WritersSideBySideKeepEveryKey)
{
    TempFolder folder;
    constexpr int kWriters = 4;
    constexpr int kKeys = 25;
    std::vector<std::thread> writers;
    // Sized before the threads start, and each thread counts only in its own element, so no lock
    // is needed.
    std::vector<int> failures(kWriters, 0);
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([w, &failures] {
            for (int k = 0; k < kKeys; ++k)
                if (!WriteProfileInt("Writer" + std::to_string(w), "Key" + std::to_string(k), k))
                    ++failures[w];
        });
    // The counts may be read only after every thread has ended.
    for (std::thread& writer : writers)
        writer.join();
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(failures[w], 0);
        // The default of -1 lies outside the written range of 0 to 24, so a lost key cannot pass
        // for a value.
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(GetProfileInt("Writer" + std::to_string(w), "Key" + std::to_string(k), -1), k)
                << "writer " << w << " key " << k;
    }
}

TEST(ProfileWriter, ProfileHeldByAnotherIsNotWrittenAndTheHolderNamed)
{
    TempFolder folder;
    ASSERT_TRUE(WriteProfileString("Tessera", "Account", "1"));
    const std::string before = folder.Read("vitrine.ini");
    // Stays in scope to the end of the test, so the profile is still locked when Commit tries to
    // write.
    CFileLock other;
    ASSERT_EQ(other.Acquire(GetProfilePath()), CFileLock::Outcome::locked);
    CProfileWriter writer;
    writer.WriteString("Tessera", "Account", "0");
    EXPECT_FALSE(writer.Commit());
    // The lock is held by this same process, so the holder named is the test program itself.
    EXPECT_NE(writer.GetBusyHolder().find("platform_tests"), std::string::npos) << writer.GetBusyHolder();
    EXPECT_EQ(folder.Read("vitrine.ini"), before);
}

// An unreadable file looks like an absent one to a reader. A write that started from that empty
// result would replace all settings with the single new key, so it has to fail.
TEST(Profile, UnreadableProfileIsNotWrittenOver)
{
    TempFolder folder;
    const std::string settings = "[Tessera]\nAccount=1\nUserID=12345\n";
    folder.Write("vitrine.ini", settings);
    {
        // Limited to this scope so that the file can be read again for the final comparison.
        const UnreadableFile unreadable(folder.File("vitrine.ini"));
        if (!unreadable.Holds())
            GTEST_SKIP() << "the superuser reads any file";
        EXPECT_EQ(GetProfileString("Tessera", "Account", "absent"), "absent");
        EXPECT_FALSE(WriteProfileInt("Splash", "Startup", 0));
    }
    EXPECT_EQ(folder.Read("vitrine.ini"), settings);
}
