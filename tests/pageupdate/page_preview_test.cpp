// The trial of the page update: what it says it would write is what the
// update writes, and it writes nothing, copies nothing and clears no flag.

#include "page_update_fixture.h"
#include "pageupdate/page_update.h"
#include "pageupdate/page_preview.h"
#include "pageupdate/update_report.h"
#include "platform/file_error.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The page holds two blocks. T1 shows price 1 and an old picture, while the catalogue has 1500 and
// tea.jpg; T12 already shows its price of 90, so an update has work to do in T1 alone.
class PagePreviewTest : public PageUpdateTest {
protected:
    void SetUp() override
    {
        PageUpdateTest::SetUp();
        std::filesystem::create_directories(folder.File("img"));
        folder.Write("tea.jpg", JpegFile("picture"));
        CProduct tea = MakeProduct("T1", "1500");
        tea.SetImage(folder.File("tea.jpg"));
        catalogue.AddTail(tea);
        // T1 is the beginning of T12, so a search that compared only the start of a product number
        // could mix up the two blocks.
        catalogue.AddTail(MakeProduct("T12", "90"));
        page = "<html>\n" + Block("T1", "<b>" + Marked("VIEWPRC", "1") + "</b><img src=\"img/old.jpg\">") + "\n" +
               Block("T12", Marked("VIEWPRC", "90")) + "\n</html>\n";
        folder.Write("page.html", page);
    }

    std::string page;
};

TEST_F(PagePreviewTest, TellsWhatTheUpdateWouldWriteAndTouchesNothing)
{
    const PagePreview preview = PreviewPageUpdate(folder.File("page.html"), catalogue, *settings, folder.Path());
    EXPECT_FALSE(preview.failed);
    EXPECT_TRUE(preview.WouldChange());
    EXPECT_EQ(preview.oldText, page);
    EXPECT_EQ(preview.updatedProducts, std::vector<std::string>{"T1"});
    // Has to stop the test on failure, because the next lines read element 0.
    ASSERT_EQ(preview.pictureCopies.size(), 1u);
    EXPECT_EQ(preview.pictureCopies[0].picture, folder.File("tea.jpg"));
    EXPECT_EQ(preview.pictureCopies[0].target, folder.File("img/tea.jpg"));
    EXPECT_EQ(folder.Read("page.html"), page);
    EXPECT_FALSE(std::filesystem::exists(folder.File("img/tea.jpg")));
    // MakeProduct sets this flag to 1, so 1 here means the preview has not cleared it.
    EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 1);

    std::string report;
    // The real update runs on the same inputs, and only after the checks above, since it changes
    // the page and creates img/tea.jpg. Its file, report and copied picture must then equal what
    // the preview foretold.
    ASSERT_TRUE(UpdatePageFile(folder.File("page.html"), catalogue, *settings, report, folder.Path()));
    EXPECT_EQ(folder.Read("page.html"), preview.newText);
    EXPECT_EQ(report, preview.report);
    EXPECT_EQ(folder.Read("img/tea.jpg"), JpegFile("picture"));

    // Previewing the updated page again must find nothing to do, so a repeated update settles
    // instead of rewriting the page.
    const PagePreview after = PreviewPageUpdate(folder.File("page.html"), catalogue, *settings, folder.Path());
    EXPECT_FALSE(after.WouldChange());
    EXPECT_TRUE(after.updatedProducts.empty());
}

TEST_F(PagePreviewTest, APictureCopiedForOnePageIsThereForTheNext)
{
    folder.Write("second.html", page);
    // One object previews both pages and remembers the copies it has foretold. Both pages hold the
    // same text and want img/tea.jpg: the first lists the copy, the second lists none, although
    // the file never appears on disk.
    CSitePreview site(catalogue, *settings, folder.Path());
    const PagePreview first = site.PreviewPage(folder.File("page.html"));
    const PagePreview second = site.PreviewPage(folder.File("second.html"));
    EXPECT_EQ(first.pictureCopies.size(), 1u);
    EXPECT_TRUE(second.pictureCopies.empty());
    EXPECT_EQ(second.newText, first.newText);
    EXPECT_FALSE(std::filesystem::exists(folder.File("img/tea.jpg")));
}

TEST_F(PagePreviewTest, AFailingProductLeavesThePageAsItIs)
{
    // Adds a start mark for T12 that has no end mark. T1's block could still be updated, yet one
    // failing product keeps the whole page at its old text.
    folder.Write("page.html", page + "<!-- PRODUCTID:T12 -->");
    const PagePreview preview = PreviewPageUpdate(folder.File("page.html"), catalogue, *settings, folder.Path());
    EXPECT_TRUE(preview.failed);
    EXPECT_FALSE(preview.WouldChange());
    EXPECT_EQ(preview.newText, preview.oldText);
    EXPECT_NE(preview.report.find(MissingEndText()), std::string::npos);
}

TEST_F(PagePreviewTest, ACopyIntoAMissingFolderFailsAsTheCopyWould)
{
    // This succeeds because img is still empty; remove does not delete a folder with content. The
    // preview must then throw even though it would not have written the picture itself.
    std::filesystem::remove(folder.File("img"));
    EXPECT_THROW(PreviewPageUpdate(folder.File("page.html"), catalogue, *settings, folder.Path()), CFileException);
    EXPECT_EQ(folder.Read("page.html"), page);
}

TEST(UpdateReport, NamesTheUpdatedProductsInOrder)
{
    // The failure text for B2 also carries a product number, so the parser must tell the two kinds
    // of message apart and keep A1 before C-3.
    const std::string report = UpdatedProductMessage("A1") + SectionFailureText("B2") + UpdatedProductMessage("C-3");
    EXPECT_EQ(ProductsNamedUpdated(report), (std::vector<std::string>{"A1", "C-3"}));
    EXPECT_EQ(UpdatedProductMessage("A1"), UpdatedText("A1"));
    EXPECT_TRUE(ProductsNamedUpdated(MissingEndText()).empty());
}

} // namespace
