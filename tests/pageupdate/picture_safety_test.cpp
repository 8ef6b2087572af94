// What the page update copies into the public site: only pictures, only
// regular files, only below the site folder as the system resolves it, and
// never a cut copy under the picture's name.

#include "pageupdate/picture_source.h"

#include "platform/atomic_file.h"
#include "platform/file.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "support/test_platform.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

class PictureSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder.Path() + "site/img");
        fs::create_directories(folder.Path() + "pictures");
        page = folder.File("site/page.html");
        site = folder.Path() + "site";
    }
    PictureSourceUpdate Update(const std::string& picture)
    {
        return UpdatePictureSource("img/old.jpg", picture, page, site);
    }
    bool Exists(const std::string& name) const { return fs::exists(fs::symlink_status(folder.File(name))); }

    TempFolder folder;
    std::string page;
    std::string site;
};

struct KindCase {
    const char* name;
    std::string head;
    bool picture;
};

class PictureKind : public PictureSafety, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PictureKind, OnlyPicturesByTheirFirstBytesAreCopied)
{
    const KindCase& c = GetParam();
    const std::string bytes = c.head + std::string("rest of the file\0\xFF", 19);
    folder.Write("pictures/new.jpg", bytes);
    const PictureSourceUpdate update = Update(folder.File("pictures/new.jpg"));
    EXPECT_EQ(update.source, "img/new.jpg");
    if (c.picture) {
        EXPECT_EQ(folder.Read("site/img/new.jpg"), bytes);
        EXPECT_EQ(update.note, "");
    } else {
        EXPECT_FALSE(Exists("site/img/new.jpg"));
        EXPECT_THAT(update.note, HasSubstr(folder.File("pictures/new.jpg")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heads, PictureKind,
    ::testing::Values(KindCase{"Jpeg", "\xFF\xD8\xFF\xE0", true}, KindCase{"Png", "\x89PNG\r\n\x1A\n", true},
                      KindCase{"Gif87", "GIF87a", true}, KindCase{"Gif89", "GIF89a", true}, KindCase{"Bmp", "BM", true},
                      KindCase{"WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), true},
                      KindCase{"PasswordFile", "root:x:0:0:root:/root:/bin/bash\n", false},
                      KindCase{"RiffThatIsNoWebP", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), false},
                      KindCase{"HalfAJpegMark", "\xFF\xD8", false}, KindCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureSafety, ATrialRunTellsTheSameOfAFileThatIsNoPicture)
{
    folder.Write("pictures/notes.jpg", "plain text\n");
    folder.Write("pictures/new.jpg", JpegFile("picture"));
    CPictureCopiesHeld held;
    EXPECT_THAT(Update(folder.File("pictures/notes.jpg")).note, HasSubstr(folder.File("pictures/notes.jpg")));
    EXPECT_TRUE(held.Copies().empty());
    EXPECT_EQ(Update(folder.File("pictures/new.jpg")).note, "");
    ASSERT_EQ(held.Copies().size(), 1u);
    EXPECT_TRUE(fs::is_empty(folder.File("site/img")));
}

TEST_F(PictureSafety, DevicesAndFifosAreNotCopiedNorWaitedFor)
{
#ifdef _WIN32
    GTEST_SKIP() << "no devices or FIFOs as files";
#endif
    ASSERT_TRUE(MakeFifo(folder.File("pictures/pipe.jpg")));
    for (const std::string& picture : {std::string("/dev/zero"), folder.File("pictures/pipe.jpg")}) {
        const PictureSourceUpdate update = UpdatePictureSource("img/old.jpg", picture, page, site);
        EXPECT_THAT(update.note, HasSubstr(picture));
        EXPECT_TRUE(fs::is_empty(folder.File("site/img"))) << picture;
    }
}

TEST_F(PictureSafety, AFolderOfTheSiteThatLinksOutsideIsOutside)
{
    fs::create_directories(folder.Path() + "elsewhere");
    fs::remove(folder.File("site/img"));
    std::error_code ec;
    fs::create_directory_symlink(folder.File("elsewhere"), folder.File("site/img"), ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    folder.Write("pictures/new.jpg", JpegFile("picture"));
    const PictureSourceUpdate update = Update(folder.File("pictures/new.jpg"));
    EXPECT_FALSE(update.uncopiedTarget.empty());
    EXPECT_TRUE(fs::is_empty(folder.File("elsewhere")));

    // A link that stays inside the site is the site.
    fs::remove(folder.File("site/img"));
    fs::create_directories(folder.Path() + "site/pictures-2024");
    fs::create_directory_symlink(folder.File("site/pictures-2024"), folder.File("site/img"));
    EXPECT_TRUE(Update(folder.File("pictures/new.jpg")).uncopiedTarget.empty());
    EXPECT_EQ(folder.Read("site/pictures-2024/new.jpg"), JpegFile("picture"));
}

// A run remembers the real path of each folder; a picture's own name that is
// a link is still followed, and other folders are resolved on their own.
TEST_F(PictureSafety, ARunThatRemembersFoldersStillFindsEveryWayOut)
{
    CPictureMemory memory;
    fs::create_directories(folder.Path() + "elsewhere");
    folder.Write("pictures/a.jpg", JpegFile("a"));
    folder.Write("pictures/b.jpg", JpegFile("b"));
    EXPECT_TRUE(Update(folder.File("pictures/a.jpg")).uncopiedTarget.empty());
    EXPECT_EQ(folder.Read("site/img/a.jpg"), JpegFile("a"));

    // site/img is remembered as inside; a picture's name there that links to
    // a file outside must still count as outside.
    folder.Write("elsewhere/b.jpg", "the owner's own file");
    std::error_code ec;
    fs::create_symlink(folder.File("elsewhere/b.jpg"), folder.File("site/img/b.jpg"), ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_FALSE(Update(folder.File("pictures/b.jpg")).uncopiedTarget.empty());
    EXPECT_EQ(folder.Read("elsewhere/b.jpg"), "the owner's own file");
    fs::remove(folder.File("elsewhere/b.jpg"));

    // Another folder of the site that links outside.
    fs::create_directory_symlink(folder.File("elsewhere"), folder.File("site/out"));
    EXPECT_FALSE(UpdatePictureSource("out/old.jpg", folder.File("pictures/a.jpg"), page, site).uncopiedTarget.empty());
    EXPECT_TRUE(fs::is_empty(folder.File("elsewhere")));
}

TEST_F(PictureSafety, ACopyKilledPartWayLeavesNoFileUnderThePicturesName)
{
    // Large enough that the child is killed in the middle of writing it.
    folder.Write("pictures/new.jpg", JpegFile(std::string(8 << 20, 'x')));
    const std::string picture = folder.File("pictures/new.jpg");
    bool killed = RunInKilledChild([&] {
        // Ends the child as soon as the temporary file has grown.
        std::thread([&] {
            for (;;) {
                for (const auto& entry : fs::directory_iterator(folder.File("site/img")))
                    if (entry.path().filename().string().find(".vitrine-tmp-") != std::string::npos &&
                        fs::file_size(entry.path()) > 0)
                        std::_Exit(0);
            }
        }).detach();
        Update(picture);
    });
    if (!killed)
        GTEST_SKIP() << "processes cannot be forked here";
    // Either no copy, or the whole copy; a leftover temporary file is no picture's name.
    if (Exists("site/img/new.jpg")) {
        EXPECT_EQ(folder.Read("site/img/new.jpg"), folder.Read("pictures/new.jpg"));
    }
    // The next run makes the whole copy and clears what the killed one left.
    Update(picture);
    EXPECT_EQ(folder.Read("site/img/new.jpg"), folder.Read("pictures/new.jpg"));
    for (const auto& entry : fs::directory_iterator(folder.File("site/img")))
        EXPECT_EQ(entry.path().filename().string(), "new.jpg");
}

TEST(AtomicFileWriter, APageThatIsALinkIsWrittenWhereItPoints)
{
    TempFolder folder;
    folder.Write("real/page.html", "old");
    std::error_code ec;
    fs::create_symlink(folder.File("real/page.html"), folder.File("page.html"), ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(WriteFileAtomically(folder.File("page.html"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder.File("page.html")));
    EXPECT_EQ(folder.Read("real/page.html"), "new");

    CAtomicFileBatch batch;
    batch.Add(folder.File("page.html"), "newer");
    batch.Commit();
    EXPECT_TRUE(fs::is_symlink(folder.File("page.html")));
    EXPECT_EQ(folder.Read("real/page.html"), "newer");
}

} // namespace
