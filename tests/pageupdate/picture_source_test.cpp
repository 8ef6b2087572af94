// The picture source of a regenerated block and the copy beside the page.

#include "pageupdate/picture_source.h"

#include "platform/file_error.h"
#include "platform/path.h"
#include "support/temp_folder.h"
#include "text/encoding.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LocalCase {
    std::string source;
    bool local;
};

TEST(PictureSource, LocalSources)
{
    TempFolder folder;
    folder.Write("pic.jpg", JpegFile("jpeg"));
    // Paths written the Windows way are this computer's on every platform (a
    // page saved on Windows); site paths and URLs never are.
    std::vector<LocalCase> cases{
        {"C:\\pics\\a.jpg", true},
        {"img\\a.jpg", true},
        {"\\\\server\\pics\\a.jpg", true},
        {Sjis("C:\\写真\\表.jpg"), true},
        {folder.File("pic.jpg"), true},
        // A picture deleted or moved since: its folder is still on this computer.
        {folder.File("gone.jpg"), true},
        // "表" ends in the byte of a backslash.
        {Sjis("img/表.jpg"), false},
        {"/img/none-such-picture.jpg", false},
        {"/none-such-folder/sub/a.jpg", false},
        // The root folder is on every computer: "/a.jpg" is the site's.
        {"/none-such-picture.jpg", false},
        {"//cdn.example/a.jpg", false},
        {"http://shop.example/img/a.jpg", false},
        {"img/a.jpg", false},
        {"", false},
    };
    if (path::kSeparator == '/') {
        // A URL without its scheme is the web's, even where it spells a path
        // of this computer.
        cases.push_back({"//" + folder.File("pic.jpg").substr(1), false});
    } else {
        // Windows writes its paths with backslashes: one with slashes only is
        // taken as written for the web, even where the file exists.
        std::string slashed = folder.File("pic.jpg");
        for (char& c : slashed)
            c = c == '\\' ? '/' : c;
        cases.push_back({slashed, false});
        cases.push_back({"C:/pics/a.jpg", false});
    }
    for (const LocalCase& c : cases)
        EXPECT_EQ(IsLocalPictureSource(c.source), c.local) << c.source;
}

TEST(PictureSource, AbsoluteSources)
{
    for (const char* source : {"http://shop.example/img/a.jpg", "https:a.jpg", "//cdn.example/a.jpg", "/img/a.jpg",
                               "C:/pics/a.jpg", "\\\\server\\a.jpg"})
        EXPECT_TRUE(IsAbsolutePictureSource(source)) << source;
    for (const char* source : {"img/a.jpg", "../img/a.jpg", "a.jpg", "img/a:b.jpg", ""})
        EXPECT_FALSE(IsAbsolutePictureSource(source)) << source;
}

TEST(PictureSource, SiteRootSources)
{
    for (const char* source : {"/img/a.jpg", "/a.jpg", "/"})
        EXPECT_TRUE(IsSiteRootPictureSource(source)) << source;
    for (const char* source : {"//cdn.example/a.jpg", "img/a.jpg", "http://x/a.jpg", "\\img\\a.jpg", ""})
        EXPECT_FALSE(IsSiteRootPictureSource(source)) << source;
}

TEST(PictureSource, FileNameOfAStoredPicture)
{
    EXPECT_EQ(PictureFileName("C:\\pics\\tea.jpg"), "tea.jpg");
    EXPECT_EQ(PictureFileName("/home/shop/tea.jpg"), "tea.jpg");
    EXPECT_EQ(PictureFileName("C:tea.jpg"), "tea.jpg");
    EXPECT_EQ(PictureFileName("tea.jpg"), "tea.jpg");
    EXPECT_EQ(PictureFileName(Sjis("C:\\写真\\表.jpg")), Sjis("表.jpg"));
}

struct TargetCase {
    std::string page;
    std::string source;
    std::string target;
};

TEST(PictureSource, TargetBesideThePage)
{
    const std::vector<TargetCase> posix{
        {"/site/shop/page.htm", "img/a.jpg", "/site/shop/img/a.jpg"},
        {"/page.htm", "a.jpg", "/a.jpg"},
        // Without a separator the page lies in the current folder, not the root.
        {"page.htm", "img/a.jpg", "img/a.jpg"},
        {Sjis("/site/表/page.htm"), "a.jpg", Sjis("/site/表/a.jpg")},
    };
    const std::vector<TargetCase> windows{
        {"C:\\site\\shop\\page.htm", "img/a.jpg", "C:\\site\\shop\\img\\a.jpg"},
        {"C:\\page.htm", "a.jpg", "C:\\a.jpg"},
        {"\\page.htm", "a.jpg", "\\a.jpg"},
        {"\\\\server\\site\\page.htm", "img/a.jpg", "\\\\server\\site\\img\\a.jpg"},
        // Slashes separate there too.
        {"C:/site/page.htm", "a.jpg", "C:/site\\a.jpg"},
        {"page.htm", "img/a.jpg", "img\\a.jpg"},
        // "表" ends in the byte of a backslash.
        {Sjis("C:\\site\\表\\page.htm"), "img/a.jpg", Sjis("C:\\site\\表\\img\\a.jpg")},
    };
    for (const TargetCase& c : path::kSeparator == '/' ? posix : windows)
        EXPECT_EQ(PictureTarget(c.page, c.source), c.target) << c.page << " + " << c.source;
}

class PictureCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder.Path() + "site/img");
        fs::create_directories(folder.Path() + "pictures");
        folder.Write("pictures/new.jpg", JpegFile(std::string("JPEG\0data", 9)));
        picture = folder.File("pictures/new.jpg");
        page = folder.File("site/page.html");
    }

    std::string Update(const std::string& oldSource) { return UpdatePictureSource(oldSource, picture, page).source; }
    bool Exists(const std::string& name) const { return fs::exists(folder.Path() + name); }

    TempFolder folder;
    std::string picture;
    std::string page;
};

TEST_F(PictureCopy, RelativeSourceTakesTheNewNameAndTheCopy)
{
    EXPECT_EQ(Update("img/old.jpg"), "img/new.jpg");
    EXPECT_EQ(folder.Read("site/img/new.jpg"), JpegFile(std::string("JPEG\0data", 9)));

    EXPECT_EQ(Update("old.jpg"), "new.jpg");
    EXPECT_EQ(folder.Read("site/new.jpg"), JpegFile(std::string("JPEG\0data", 9)));

    EXPECT_EQ(Update("../pictures/old.jpg"), "../pictures/new.jpg");
    EXPECT_EQ(folder.Read("pictures/new.jpg"), JpegFile(std::string("JPEG\0data", 9)));
}

TEST_F(PictureCopy, ExistingFileIsNeverReplaced)
{
    folder.Write("site/img/new.jpg", JpegFile("the owner's own picture"));
    EXPECT_EQ(Update("img/old.jpg"), "img/new.jpg");
    EXPECT_EQ(folder.Read("site/img/new.jpg"), JpegFile("the owner's own picture"));
}

TEST_F(PictureCopy, UrlsAndOtherDrivesAreNotCopied)
{
    EXPECT_EQ(Update("http://shop.example/img/old.jpg"), "http://shop.example/img/new.jpg");
    EXPECT_EQ(Update("//cdn.example/old.jpg"), "//cdn.example/new.jpg");
    EXPECT_EQ(Update("C:/pics/old.jpg"), "C:/pics/new.jpg");
    EXPECT_FALSE(Exists("site/img/new.jpg"));
    EXPECT_FALSE(Exists("site/http:"));
    EXPECT_FALSE(Exists("site/cdn.example"));
}

TEST_F(PictureCopy, SiteRootSourceLiesBelowThePagesFolderWithoutASiteRoot)
{
    // A page at the root of its site: "/img/" is its own img folder.
    EXPECT_EQ(Update("/img/old.jpg"), "/img/new.jpg");
    EXPECT_EQ(folder.Read("site/img/new.jpg"), JpegFile(std::string("JPEG\0data", 9)));
    EXPECT_FALSE(fs::exists("/img/new.jpg"));
}

TEST_F(PictureCopy, SiteRootSourceLiesBelowTheSiteRoot)
{
    fs::create_directories(folder.Path() + "site/shop/deep");
    const std::string deepPage = folder.File("site/shop/deep/page.htm");
    const PictureSourceUpdate update = UpdatePictureSource("/img/old.jpg", picture, deepPage, folder.Path() + "site");
    EXPECT_EQ(update.source, "/img/new.jpg");
    EXPECT_TRUE(update.uncopiedTarget.empty());
    EXPECT_EQ(folder.Read("site/img/new.jpg"), JpegFile(std::string("JPEG\0data", 9)));
    EXPECT_FALSE(Exists("site/shop/deep/img"));
    // At the top of the site, and with a root given with its separator.
    EXPECT_EQ(UpdatePictureSource("/old.jpg", picture, deepPage, folder.Path() + "site/").source, "/new.jpg");
    EXPECT_EQ(folder.Read("site/new.jpg"), JpegFile(std::string("JPEG\0data", 9)));
}

TEST_F(PictureCopy, MovedLocalPictureTakesTheStoredPathAndCopiesNothing)
{
    // Insertion wrote the picture's path on this computer; the file has gone
    // since, its folder is still there.
    const std::string old = folder.File("pictures/deleted.jpg");
    EXPECT_EQ(Update(old), picture);
    EXPECT_FALSE(Exists("site/pictures"));
}

class PictureInRun : public PictureCopy {
protected:
    PictureSourceUpdate InRun(const std::string& oldSource, const std::string& pagePath)
    {
        return UpdatePictureSource(oldSource, picture, pagePath, folder.Path() + "site");
    }
};

TEST_F(PictureInRun, TargetOutsideThePickedFolderIsNotCreated)
{
    const PictureSourceUpdate update = InRun("../../elsewhere/old.jpg", page);
    EXPECT_EQ(update.source, "../../elsewhere/new.jpg");
    EXPECT_EQ(update.uncopiedTarget, folder.File("site/../../elsewhere/new.jpg"));
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()).parent_path().parent_path() / "elsewhere"));

    EXPECT_FALSE(InRun("../pictures/old.jpg", page).uncopiedTarget.empty());
    EXPECT_FALSE(InRun("/../pictures/old.jpg", page).uncopiedTarget.empty());
    EXPECT_FALSE(InRun("img/../../pictures/old.jpg", page).uncopiedTarget.empty());
    // A sibling whose name begins with the site's is outside it too.
    fs::create_directories(folder.Path() + "site2");
    EXPECT_FALSE(InRun("../site2/old.jpg", page).uncopiedTarget.empty());
    EXPECT_FALSE(Exists("site2/new.jpg"));
}

TEST_F(PictureInRun, UpAndDownInsideThePickedFolderIsCopied)
{
    fs::create_directories(folder.Path() + "site/sub");
    const PictureSourceUpdate update = InRun("../img/old.jpg", folder.File("site/sub/page.htm"));
    EXPECT_EQ(update.source, "../img/new.jpg");
    EXPECT_TRUE(update.uncopiedTarget.empty());
    EXPECT_EQ(folder.Read("site/img/new.jpg"), JpegFile(std::string("JPEG\0data", 9)));
    EXPECT_TRUE(InRun("./img/./old.jpg", page).uncopiedTarget.empty());
}

TEST_F(PictureCopy, LocalSourceAndEmptyPicture)
{
    EXPECT_EQ(Update("C:\\old\\a.jpg"), picture);
    EXPECT_EQ(Update(folder.File("pictures/new.jpg")), picture) << "a local path of this computer";
    EXPECT_EQ(UpdatePictureSource("img/old.jpg", "", page).source, "");
    EXPECT_FALSE(Exists("site/img/new.jpg"));
}

TEST_F(PictureCopy, MissingPictureIsAFileError)
{
    picture = folder.File("pictures/gone.jpg");
    try {
        Update("img/old.jpg");
        FAIL() << "no file error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetCause(), CFileException::openFailed);
        EXPECT_EQ(e.GetFileName(), picture);
    }
    // Opened before the target is looked at: the error comes even when the
    // target is there.
    folder.Write("site/img/gone.jpg", JpegFile("x"));
    EXPECT_THROW(Update("img/old.jpg"), CFileException);
}

TEST_F(PictureCopy, TargetThatCannotBeCreatedIsAFileError)
{
    try {
        Update("nosuchfolder/old.jpg");
        FAIL() << "no file error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetFileName(), folder.File("site/nosuchfolder/new.jpg"));
    }
}

TEST_F(PictureCopy, TargetHoldingANulByteIsAFileErrorAndWritesNothing)
{
    // Pages are read whole, NUL bytes included, so a source can hold one. The
    // system would stop the name at it and create "a" instead.
    try {
        Update(std::string("a\0b/old.jpg", 11));
        FAIL() << "no file error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetCause(), CFileException::openFailed);
    }
    EXPECT_FALSE(Exists("site/a"));
}

TEST_F(PictureCopy, PagePathWithoutFolderMeansTheCurrentFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(folder.Path() + "site");
    std::string source;
    EXPECT_NO_THROW(source = UpdatePictureSource("old.jpg", picture, "page.html").source);
    fs::current_path(previous);
    EXPECT_EQ(source, "new.jpg");
    EXPECT_TRUE(Exists("site/new.jpg"));
}

} // namespace
