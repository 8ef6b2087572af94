// The page files offered for a folder of saved pages.

#include "pageupdate/page_file_listing.h"
#include "platform/path.h"

#include "support/temp_folder.h"
#include "support/test_platform.h"
#include "text/encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

namespace {

// Checks which files of a saved site are offered as pages, and in what order. IsPageFilePath
// judges a path by its text alone, ListPageFiles walks a real folder tree, and SortPageFiles
// orders the paths. The listing tests build a small tree in a temporary folder and compare full
// paths, mostly without regard to order.
TEST(PageFilePath, LowerCasedPathHoldsDotHtm)
{
    // The match is on the whole path, so "readme.txt" counts because its folder is named "x.HtM",
    // and ".htm" need not end the name.
    for (const char* path : {"/s/a.htm", "/s/a.HTM", "/s/b.html", "/s/c.htm.bak", "/s/x.HtM/readme.txt", "/s/.htmlrc"})
        EXPECT_TRUE(IsPageFilePath(path)) << path;
    for (const char* path : {"/s/d.txt", "/s/htm", "/s/a.ht", "/s/a_htm", "/s/a.hxm", ""})
        EXPECT_FALSE(IsPageFilePath(path)) << path;
    // Second bytes of double-byte characters are no letters to fold: "ハ" is
    // 83 6E, so no ".htm" hides behind a dot.
    EXPECT_FALSE(IsPageFilePath(Sjis("/s/a.ハtm")));
    // The second byte of "表" is 5C, a backslash, and must not hide the ".htm" that follows it.
    EXPECT_TRUE(IsPageFilePath(Sjis("/s/表.htm")));
}

class PageFileListing : public ::testing::Test {
protected:
    void Write(const std::string& name) { folder.Write(name, "x"); }
    void Folder(const std::string& name) { fs::create_directories(folder.Path() + name); }
    // Turns names relative to the site into the full paths the listing returns. Replacing "/" byte
    // by byte is sound for Shift-JIS names too, as no second byte has that value.
    std::vector<std::string> Full(std::vector<std::string> names)
    {
        for (std::string& name : names) {
            for (char& c : name)
                if (c == '/')
                    c = path::kSeparator;
            name = site + path::kSeparator + name;
        }
        return names;
    }

    // Must stay declared before site, whose initialiser calls folder.Path(); members are
    // initialised in order of declaration.
    TempFolder folder{false};
    // As the folder browser gives it: without a trailing separator.
    std::string site = folder.Path() + "site";
};

TEST_F(PageFileListing, FilesWhosePathHoldsDotHtmAtEveryDepth)
{
    Folder("site/sub/deeper");
    Folder("site/pages.htm");
    Folder("site/empty");
    for (const char* name : {"site/a.HTM", "site/b.html", "site/c.htm.bak", "site/d.txt", "site/sub/e.htm",
                             "site/sub/deeper/f.html", "site/pages.htm/notes.txt"})
        Write(name);
    // The folder "pages.htm" is not listed itself, yet its "notes.txt" is, because the path holds
    // ".htm".
    EXPECT_THAT(ListPageFiles(site), UnorderedElementsAreArray(Full({"a.HTM", "b.html", "c.htm.bak", "sub/e.htm",
                                                                     "sub/deeper/f.html", "pages.htm/notes.txt"})));
}

TEST_F(PageFileListing, EachSubfolderIsListedWholeWhereTheSearchMeetsIt)
{
    Folder("site/sub/deeper");
    for (const char* name : {"site/a.htm", "site/z.htm", "site/sub/b.htm", "site/sub/c.htm", "site/sub/deeper/d.htm"})
        Write(name);
    const std::vector<std::string> lines = ListPageFiles(site);
    ASSERT_EQ(lines.size(), 5u);
    // Depth first: the three lines of sub/ follow one another.
    std::vector<int> inSub;
    for (int i = 0; i < 5; ++i) {
        // Full() supplies the platform's separators and substr() cuts the site off, leaving
        // "/sub/" or its backslash form. Files in sub/deeper match as well.
        if (lines[static_cast<std::size_t>(i)].find(Full({"sub/"})[0].substr(site.size())) != std::string::npos)
            inSub.push_back(i);
    }
    // Has to stop the test on failure, since front() and back() below need a non-empty vector.
    ASSERT_EQ(inSub.size(), 3u);
    // Three rising positions that span 2 are adjacent: 1, 2, 3 gives 3 - 1 = 2, whereas 0, 2, 3
    // would give 3.
    EXPECT_EQ(inSub.back() - inSub.front(), 2);
}

TEST_F(PageFileListing, SymbolicLinksToFoldersAreNotFollowed)
{
    if (path::kSeparator == '\\')
        GTEST_SKIP() << "symbolic links need an administrator on Windows";
    Folder("site/sub");
    Folder("outside");
    Write("site/sub/e.htm");
    Write("outside/o.htm");
    Write("site/real.htm");
    // Leads back to the site itself, so a walk that followed it would go round in circles. Its
    // name also holds ".htm", which must not get the link listed as a page.
    fs::create_directory_symlink("..", site + "/sub/loop.htm");
    fs::create_directory_symlink(folder.Path() + "outside", site + "/elsewhere");
    // A link to a file is listed under its own name, whereas the one below has no target and is
    // left out.
    fs::create_symlink(site + "/real.htm", site + "/alias.htm");
    fs::create_symlink(site + "/gone.htm", site + "/dangling.htm");
    EXPECT_THAT(ListPageFiles(site), UnorderedElementsAreArray(Full({"sub/e.htm", "real.htm", "alias.htm"})));
}

TEST_F(PageFileListing, LeftoversOfAnInterruptedRewriteAndSpecialFilesAreLeftOut)
{
    Folder("site");
    Write("site/index.html");
    // This name holds ".htm" too, so the path test alone would let it through.
    Write("site/index.html.vitrine-tmp-a1B2c3");
    if (!MakeFifo(site + "/pipe.htm")) {
        // Failing to make the pipe is accepted only where the platform has none; the rest of the
        // test then still runs.
        ASSERT_FALSE(FifosExist()) << "no FIFO could be made";
    }
    EXPECT_THAT(ListPageFiles(site), UnorderedElementsAreArray(Full({"index.html"})));
}

TEST_F(PageFileListing, NamesInShiftJisAndUnspellableOnes)
{
    Folder("site");
    Write("site/商品.htm");             // UTF-8 on disk, as this source file is
    Write("site/\xF0\x9F\x98\x80.htm"); // an emoji
    // The listing gives names in Shift-JIS. The emoji has no form there, so its file is left out
    // instead of appearing under a damaged name.
    EXPECT_THAT(ListPageFiles(site), UnorderedElementsAreArray(Full({Sjis("商品.htm")})));
}

TEST_F(PageFileListing, MissingFolderListsNothing)
{
    EXPECT_TRUE(ListPageFiles(site).empty());
}

TEST_F(PageFileListing, UnreadableFolderListsNothing)
{
    if (!FilesHavePermissionBits() || !PermissionsBindThisProcess())
        GTEST_SKIP() << "a folder cannot be made unreadable to this process";
    Folder("site/locked");
    Write("site/locked/a.htm");
    Write("site/b.htm");
    fs::permissions(site + "/locked", fs::perms::none);
    const std::vector<std::string> lines = ListPageFiles(site);
    // Restored before the check, so that the folder can be emptied again whatever the outcome.
    fs::permissions(site + "/locked", fs::perms::owner_all);
    EXPECT_THAT(lines, UnorderedElementsAreArray(Full({"b.htm"})));
}

TEST_F(PageFileListing, RootFolderGetsNoDoubleSeparator)
{
    // Only the joining is looked at: the root's own listing would be the
    // machine's.
    Folder("site");
    Write("site/a.htm");
    EXPECT_THAT(ListPageFiles(site + "/"), UnorderedElementsAreArray({site + "/a.htm"}));
}

} // namespace

TEST(PageFileOrder, IsTheFileSelectionListsOrderIgnoringLetterCase)
{
    std::vector<std::string> pages = {"/s/Z.html", "/s/b.html", "/s/a.HTM", "/s/B.html"};
    SortPageFiles(pages);
    // Plain byte order would put "B.html" and "Z.html" ahead of "a.HTM". The two names that differ
    // only in case are expected in the order they were given.
    EXPECT_EQ(pages, (std::vector<std::string>{"/s/a.HTM", "/s/b.html", "/s/B.html", "/s/Z.html"}));
}
