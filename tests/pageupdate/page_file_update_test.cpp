// Updating whole page files; every case runs with both catalogue passes.

#include "page_update_fixture.h"

#include "pageupdate/page_update.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "text/encoding.h"
#include "support/test_platform.h"
#include "support/test_pictures.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Runs whole page files through the update and checks the four things it may touch: the file, the
// log, the products' pending flags and the copied pictures. Each PageFile test fills the
// catalogue, writes page.html and calls Update(), once for each of the two catalogue passes, which
// must give the same results. The thread through the cases is all or nothing: a run that succeeds
// writes the page and clears the flags, while one that fails leaves the page as it was, with the
// flags still set wherever they are checked.
struct NamedPass {
    const char* name;
    CataloguePass pass;
};

// Adds the page's path and the pass under test to the shared fixture. The catalogue, settings, log
// and folder come from PageUpdateTest.
class PageFile : public PageUpdateTest, public ::testing::WithParamInterface<NamedPass> {
protected:
    void SetUp() override
    {
        PageUpdateTest::SetUp();
        page = folder.File("page.html");
    }

    // Returns false when a product fails, while trouble with the file itself arrives as a
    // CFileException. The log is appended to, so a test that updates twice clears it in between.
    bool Update() { return UpdatePageFileWith(page, catalogue, *settings, log, GetParam().pass); }
    void WritePage(const std::string& text) { folder.Write("page.html", text); }
    std::string ReadPage() const { return folder.Read("page.html"); }
    // The pending flags in catalogue order: 1 while a product still awaits its page update, 0 once
    // cleared.
    std::vector<int> Flags() const
    {
        std::vector<int> flags;
        for (int i = 0; i < catalogue.GetCount(); ++i)
            flags.push_back(catalogue.Peek(i).GetPageUpdatePending());
        return flags;
    }

    std::string page;
};

TEST_P(PageFile, UpdatesEveryProductInCatalogueOrderAndClearsEveryFlag)
{
    catalogue.AddTail(MakeProduct("B", "200"));
    catalogue.AddTail(MakeProduct("NOBLOCK", "1"));
    catalogue.AddTail(MakeProduct("A", "100"));
    WritePage("<html>" + Block("A", Marked("VIEWPRC", "0")) + Block("B", Marked("VIEWPRC", "0")) +
              Block("A", Marked("VIEWPRC", "0")) + "</html>");

    EXPECT_TRUE(Update());
    EXPECT_EQ(ReadPage(), "<html>" + Block("A", Marked("VIEWPRC", "100")) + Block("B", Marked("VIEWPRC", "200")) +
                              Block("A", Marked("VIEWPRC", "100")) + "</html>");
    // The log follows the catalogue, B before A, although A's block comes first in the page. A has
    // two blocks but gets one line, and NOBLOCK gets none.
    EXPECT_EQ(log, UpdatedText("B") + UpdatedText("A"));
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0})) << "a product without a block is cleared too";
}

TEST_P(PageFile, CurrentPageIsStillRewrittenIdentically)
{
    catalogue.AddTail(MakeProduct("A", "100"));
    const std::string text = Sjis("<p>変わらない</p>") + Block("A", Marked("VIEWPRC", "100"));
    WritePage(text);
    // Identical text cannot show whether anything was written, so the file's identity is compared.
    // A different id afterwards means that a new file took the old one's place.
    const unsigned long long before = FileIdOf(page);

    EXPECT_TRUE(Update());
    EXPECT_EQ(ReadPage(), text);
    EXPECT_NE(FileIdOf(page), before) << "the page was written anew";
    EXPECT_EQ(log, "");
    EXPECT_EQ(Flags(), std::vector<int>{0});
}

TEST_P(PageFile, FailingProductLeavesTheFileAndEveryFlag)
{
    catalogue.AddTail(MakeProduct("A", "100"));
    catalogue.AddTail(MakeProduct("BROKEN"));
    catalogue.AddTail(MakeProduct("C", "300"));
    // BROKEN has a start comment without an end comment, which is what makes it fail.
    const std::string text =
        Block("A", Marked("VIEWPRC", "0")) + "<!-- PRODUCTID:BROKEN -->" + Block("C", Marked("VIEWPRC", "0"));
    WritePage(text);

    EXPECT_FALSE(Update());
    EXPECT_EQ(ReadPage(), text);
    // A was already updated and logged when BROKEN failed, yet its new price never reached the
    // file. The log can therefore name products whose change was dropped.
    EXPECT_EQ(log, UpdatedText("A") + MissingEndText()) << "C is not visited";
    EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 1}));
}

TEST_P(PageFile, StockSettingOfMinusOne)
{
    settings->SetStock(-1);
    catalogue.AddTail(MakeProduct("A", "100"));
    const std::string text = Block("A", Marked("VIEWPRC", "0"));
    WritePage(text);
    EXPECT_FALSE(Update());
    EXPECT_EQ(ReadPage(), text);
    // The setting fails the product even though its block shows only a price.
    EXPECT_EQ(log, StockFailureText("A"));
}

TEST_P(PageFile, BytesAfterANulByteAreKept)
{
    catalogue.AddTail(MakeProduct("A", "100"));
    // Built by count, because a "\0" literal would be read as an empty C string and add nothing.
    const std::string nul(1, '\0');
    WritePage("<p>" + nul + "</p>" + Block("A", Marked("VIEWPRC", "0")) + nul + "tail" + nul);
    EXPECT_TRUE(Update());
    EXPECT_EQ(ReadPage(), "<p>" + nul + "</p>" + Block("A", Marked("VIEWPRC", "100")) + nul + "tail" + nul);
}

TEST_P(PageFile, RewriteKeepsThePermissions)
{
    if (!FilesHavePermissionBits())
        GTEST_SKIP() << "no permission bits on this platform";
    catalogue.AddTail(MakeProduct("A", "100"));
    WritePage(Block("A", Marked("VIEWPRC", "0")));
    // The rewrite puts a new file in place, so the mode has to be carried over from the old one;
    // 0640 has to come back exactly.
    ASSERT_EQ(::chmod(page.c_str(), 0640), 0);
    EXPECT_TRUE(Update());
    struct stat st {};
    ::stat(page.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_P(PageFile, ReadOnlyPageIsAFileErrorAndKeepsTheFlags)
{
    if (!PermissionsBindThisProcess())
        GTEST_SKIP() << "the superuser may write any file";
    catalogue.AddTail(MakeProduct("A", "100"));
    const std::string text = Block("A", Marked("VIEWPRC", "0"));
    WritePage(text);
    ASSERT_EQ(::chmod(page.c_str(), 0444), 0);
    // The file is opened to the update's caller as an exception, not as a false result, and no
    // flag is cleared on the way.
    EXPECT_THROW(Update(), CFileException);
    EXPECT_EQ(ReadPage(), text);
    EXPECT_EQ(Flags(), std::vector<int>{1});
}

TEST_P(PageFile, MissingPageIsAFileError)
{
    catalogue.AddTail(MakeProduct("A", "100"));
    // Caught by hand instead of with EXPECT_THROW, so that the cause and file name can be
    // examined. FAIL() ends the test if nothing is thrown.
    try {
        Update();
        FAIL() << "no file error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetCause(), CFileException::openFailed);
        EXPECT_EQ(e.GetFileName(), page);
    }
    EXPECT_EQ(Flags(), std::vector<int>{1});
    EXPECT_FALSE(fs::exists(page));
}

TEST_P(PageFile, PictureIsCopiedIntoTheSubfolderOnce)
{
    fs::create_directories(folder.Path() + "img");
    folder.Write("pic-new.jpg", JpegFile("new picture"));
    CProduct product = MakeProduct("A");
    product.SetImage(folder.File("pic-new.jpg"));
    catalogue.AddTail(product);
    WritePage(Block("A", "<img src=\"img/pic-old.jpg\">"));

    EXPECT_TRUE(Update());
    // Only the file name in the source changes. The folder "img/" is kept and also decides where
    // the picture is copied.
    EXPECT_EQ(ReadPage(), Block("A", "<img src=\"img/pic-new.jpg\">"));
    EXPECT_EQ(folder.Read("img/pic-new.jpg"), JpegFile("new picture"));
    EXPECT_EQ(log, UpdatedText("A"));

    // Once there, the copy is the owner's: a changed picture does not replace it.
    folder.Write("pic-new.jpg", JpegFile("changed picture"));
    log.clear();
    // The page already names pic-new.jpg, so this run has nothing to log and must leave the
    // existing copy alone.
    EXPECT_TRUE(Update());
    EXPECT_EQ(folder.Read("img/pic-new.jpg"), JpegFile("new picture"));
    EXPECT_EQ(log, "");
}

TEST_P(PageFile, AnotherProductsCommentInARegeneratedMemo)
{
    // B's memo shows a start comment of A. When A comes after B, A finds it
    // in the page B has just made, and without an end comment behind it the
    // file fails; when A comes first, the comment is not there yet.
    CProduct b = MakeProduct("B");
    b.SetMemo("<!-- PRODUCTID:A -->");
    const std::string text = Block("B", Marked("VIEWMEMO", ""));

    catalogue.AddTail(b);
    catalogue.AddTail(MakeProduct("A"));
    WritePage(text);
    EXPECT_FALSE(Update());
    EXPECT_EQ(log, UpdatedText("B") + MissingEndText());
    EXPECT_EQ(ReadPage(), text);

    // The page needs no second WritePage, since the failed run left it unchanged. Only the
    // catalogue and log start afresh, now with A ahead of B.
    catalogue.RemoveAll();
    log.clear();
    catalogue.AddTail(MakeProduct("A"));
    catalogue.AddTail(b);
    EXPECT_TRUE(Update());
    EXPECT_EQ(log, UpdatedText("B"));
    // A was handled before the memo was written and so found no block of its own. The same page
    // and products thus succeed or fail by catalogue order alone.
    EXPECT_EQ(ReadPage(), Block("B", Marked("VIEWMEMO", "<!-- PRODUCTID:A -->")));
}

TEST_P(PageFile, PageWithoutBlocks)
{
    catalogue.AddTail(MakeProduct("A"));
    WritePage("");
    // An empty page with nothing to update counts as a success, not as a failure to read.
    EXPECT_TRUE(Update());
    EXPECT_EQ(ReadPage(), "");
    EXPECT_EQ(log, "");
}

INSTANTIATE_TEST_SUITE_P(BothPasses, PageFile,
                         ::testing::Values(NamedPass{"ProductsInPage", UpdateBlocksOfProductsInPage},
                                           NamedPass{"EveryProduct", UpdateBlocksOfEveryProduct}),
                         [](const ::testing::TestParamInfo<NamedPass>& info) { return info.param.name; });

// Covers the entry point that takes no pass, which the parameterised tests above never call.
TEST_F(PageUpdateTest, UpdatePageFileRunsTheCatalogueOverThePage)
{
    catalogue.AddTail(MakeProduct("A", "100"));
    folder.Write("page.html", Block("A", Marked("VIEWPRC", "0")));
    EXPECT_TRUE(UpdatePageFile(folder.File("page.html"), catalogue, *settings, log));
    EXPECT_EQ(folder.Read("page.html"), Block("A", Marked("VIEWPRC", "100")));
    EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 0);
    EXPECT_TRUE(PathExists(folder.File("page.html")));
    // PathExists answers for folders as well as files.
    EXPECT_TRUE(PathExists(folder.Path()));
    EXPECT_FALSE(PathExists(folder.File("none.html")));
}

} // namespace
