// A run over many pages gives every page what updating it alone gives, puts
// the pages in place only when the run finishes (or when a file error ends
// it), and leaves no temporary file behind.

#include "page_update_fixture.h"

#include "pageupdate/site_update.h"
#include "platform/file_error.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Four pages share one folder: A alone, B followed by A, no block at all, and B with 210 where the
// catalogue says 200. Tests reach them by index through Name.
class SiteUpdate : public PageUpdateTest {
protected:
    void SetUp() override
    {
        PageUpdateTest::SetUp();
        catalogue.AddTail(MakeProduct("A", "100"));
        catalogue.AddTail(MakeProduct("B", "200"));
        pages = {"<p>" + Block("A", Marked("VIEWPRC", "0")) + "</p>",
                 Block("B", Marked("VIEWPRC", "0")) + Block("A", Marked("VIEWNAM", "old")), "<p>no block</p>",
                 Block("B", Marked("VIEWPRC", "210"))};
        for (std::size_t i = 0; i < pages.size(); ++i)
            folder.Write(Name(i), pages[i]);
    }
    static std::string Name(std::size_t i) { return "page" + std::to_string(i) + ".html"; }
    std::size_t FilesInFolder() const
    {
        // Counts the folder's direct entries up to the end iterator. With four pages the result is
        // 4, and a leftover temporary file would make it 5.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder.File("")), fs::directory_iterator()));
    }

    std::vector<std::string> pages;
};

TEST_F(SiteUpdate, EveryPageAsUpdatingItAloneMakesIt)
{
    // What each page becomes when updated alone, in another folder.
    CProductList alone = catalogue;
    std::vector<std::string> expected, expectedLogs;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        folder.Write("alone.html", pages[i]);
        std::string report;
        // Works on the copied catalogue, so flags cleared here leave those in catalogue at 1 for
        // the run below.
        ASSERT_TRUE(UpdatePageFile(folder.File("alone.html"), alone, *settings, report));
        expected.push_back(folder.Read("alone.html"));
        expectedLogs.push_back(report);
    }
    // Must go before the files are counted, or it would be taken for a leftover.
    fs::remove(folder.File("alone.html"));

    CSiteUpdate site(catalogue, *settings, folder.File(""));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::string report;
        ASSERT_TRUE(site.UpdatePage(folder.File(Name(i)), report));
        EXPECT_EQ(report, expectedLogs[i]) << i;
        EXPECT_EQ(folder.Read(Name(i)), pages[i]) << "in place only when the run finishes";
    }
    // The flags wait together with the pages: still 1 after every UpdatePage, and 0 only once
    // Finish has put the new texts in place.
    EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 1);
    site.Finish();
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(folder.Read(Name(i)), expected[i]) << i;
    EXPECT_EQ(FilesInFolder(), pages.size()) << "no temporary file is left";
    EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 0);
    EXPECT_EQ(catalogue.Peek(1).GetPageUpdatePending(), 0);
}

TEST_F(SiteUpdate, AFileErrorPutsThePagesBeforeItInPlace)
{
    CSiteUpdate site(catalogue, *settings, folder.File(""));
    std::string report;
    ASSERT_TRUE(site.UpdatePage(folder.File(Name(0)), report));
    // The exception leaves UpdatePage only after page 0 has been put in place and its product's
    // flag cleared; the test never calls Finish.
    EXPECT_THROW(site.UpdatePage(folder.File("missing.html"), report), CFileException);
    EXPECT_NE(folder.Read(Name(0)), pages[0]);
    EXPECT_EQ(FilesInFolder(), pages.size());
    EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 0);
}

TEST_F(SiteUpdate, APageWithAFailingProductIsNotWritten)
{
    // A start mark without its end makes UpdatePage return false rather than throw, so the run can
    // go on to Finish, which must leave this page alone. A also occurs in page 1, but that page is
    // not given to the run, so its flag stays at 1.
    folder.Write(Name(0), "<!-- PRODUCTID:A --> no end");
    CSiteUpdate site(catalogue, *settings, folder.File(""));
    std::string report;
    EXPECT_FALSE(site.UpdatePage(folder.File(Name(0)), report));
    EXPECT_EQ(report, MissingEndText());
    site.Finish();
    EXPECT_EQ(folder.Read(Name(0)), "<!-- PRODUCTID:A --> no end");
    EXPECT_EQ(FilesInFolder(), pages.size());
    EXPECT_EQ(catalogue.Peek(0).GetPageUpdatePending(), 1) << "no page was updated";
}

TEST_F(SiteUpdate, AnUnfinishedRunLeavesThePagesAsTheyWere)
{
    {
        // The inner scope destroys the run before the checks. Without Finish, the text waiting for
        // page 0 must be dropped along with its temporary file.
        CSiteUpdate site(catalogue, *settings, folder.File(""));
        std::string report;
        ASSERT_TRUE(site.UpdatePage(folder.File(Name(0)), report));
    }
    EXPECT_EQ(folder.Read(Name(0)), pages[0]);
    EXPECT_EQ(FilesInFolder(), pages.size());
}

} // namespace
