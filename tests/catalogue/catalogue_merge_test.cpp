// Merging the cart server's products into the catalogue, and the questions
// the dialogs ask of the catalogue.

#include "catalogue/catalogue_merge.h"
#include "catalogue/catalogue_queries.h"
#include "support/product_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Memo and image stay empty unless a test gives them, since the merge treats these two fields
// differently from the rest.
CProduct Product(const std::string& id, const std::string& name, const std::string& memo = "",
                 const std::string& image = "")
{
    return TestProduct(id).Name(name).Memo(memo).Image(image);
}

// The names in list order, so that one comparison checks the order, the count and which product
// won at each place.
std::vector<std::string> Names(const CProductList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i).GetName());
    return names;
}

TEST(CatalogueMergeTest, ReplacesInPlaceKeepingMemoAndImageAndAppendsNewNumbers)
{
    // B carries a memo, an image and flags of its own: the first two must survive the merge, the
    // flags must not.
    CProduct localB = Product("B", "b", "memo of b", "/p/b.jpg");
    localB.SetPageUpdatePending(1);
    localB.SetServerUpToDate(0);
    localB.SetSelectedForPage(1);
    CProductList catalogue = CatalogueOf({Product("A", "a", "memo of a"), localB});
    // The server's memo and image are filled in, so that a merge which took them over would show
    // in the comparison below.
    CProduct serverB = Product("B", "b from the server", "server memo", "server image");
    serverB.SetStockManaged(1);
    serverB.SetStock("7");

    MergeServerProducts(catalogue, CatalogueOf({serverB, Product("C", "c")}));

    EXPECT_EQ(Names(catalogue), (std::vector<std::string>{"a", "b from the server", "c"}));
    // The expected product starts as the server's and takes back only the local memo and image;
    // everything else, the stock included, comes from the server.
    CProduct expectedB = serverB;
    expectedB.SetMemo("memo of b");
    expectedB.SetImage("/p/b.jpg");
    EXPECT_EQ(catalogue.GetAt(1), expectedB); // the per-run flags are the server product's too
    EXPECT_EQ(catalogue.GetAt(0).GetMemo(), "memo of a");
}

// "x-1" differs from "X-1" in case alone and keeps its name. Of the two products numbered "X-1",
// the one at index 1 becomes "merged" and the one at index 2 stays as it was.
TEST(CatalogueMergeTest, NumbersCompareByteForByteAndOnlyTheFirstMatchIsReplaced)
{
    CProductList catalogue = CatalogueOf({Product("x-1", "lower"), Product("X-1", "first"), Product("X-1", "second")});
    MergeServerProducts(catalogue, CatalogueOf({Product("X-1", "merged")}));
    EXPECT_EQ(Names(catalogue), (std::vector<std::string>{"lower", "merged", "second"}));
}

TEST(CatalogueMergeTest, SecondOccurrenceInTheReplyReplacesWhatTheFirstPutThere)
{
    CProductList catalogue = CatalogueOf({Product("A", "a", "kept memo", "kept.jpg")});
    // Traced through the reply: "new 1" is appended at index 1, "a 1" replaces index 0, "new 2"
    // finds the appended N and replaces it, and "a 2" replaces index 0 again. Each product is thus
    // matched against the catalogue as the ones before it left it.
    MergeServerProducts(catalogue, CatalogueOf({Product("N", "new 1"), Product("A", "a 1"), Product("N", "new 2"),
                                                Product("A", "a 2")}));
    EXPECT_EQ(Names(catalogue), (std::vector<std::string>{"a 2", "new 2"}));
    // The memo and image have to pass through both replacements: the first must carry them over
    // for the second to find them.
    EXPECT_EQ(catalogue.GetAt(0).GetMemo(), "kept memo");
    EXPECT_EQ(catalogue.GetAt(0).GetImage(), "kept.jpg");
}

TEST(CatalogueMergeTest, EmptyReplyChangesNothing)
{
    CProductList catalogue = CatalogueOf({Product("A", "a")});
    // An empty reply must not be taken as an order to clear the catalogue: products the server
    // does not name stay.
    MergeServerProducts(catalogue, CProductList());
    EXPECT_EQ(Names(catalogue), (std::vector<std::string>{"a"}));
}

TEST(CatalogueQueriesTest, ProductIsFoundByItsNumberAsWrittenTheFirstOneWinning)
{
    const CProductList catalogue =
        CatalogueOf({Product("a-1", "lower"), Product("A-1", "first"), Product("A-1", "second")});
    // The result is an index into the list, or -1 without a match. "A-" is only the beginning of a
    // number and finds nothing.
    EXPECT_EQ(FindProductById(catalogue, "A-1"), 1);
    EXPECT_EQ(FindProductById(catalogue, "a-1"), 0);
    EXPECT_EQ(FindProductById(catalogue, "A-"), -1);
    EXPECT_EQ(FindProductById(CProductList(), "A-1"), -1);
}

TEST(CatalogueQueriesTest, ListedProductIsFoundByNumberNameAndCategory)
{
    CProduct withCategory = Product("X", "same");
    withCategory.SetCategory("tea");
    // Number and name are the same in all three, so only the category tells index 1 from the
    // others; index 2 repeats index 0 to show that the first match wins.
    const CProductList catalogue = CatalogueOf({Product("X", "same"), withCategory, Product("X", "same")});
    EXPECT_EQ(FindListedProduct(catalogue, "X", "same", ""), 0);
    EXPECT_EQ(FindListedProduct(catalogue, "X", "same", "tea"), 1);
    // A trailing space is enough to make the name another one.
    EXPECT_EQ(FindListedProduct(catalogue, "X", "same ", ""), -1);
    EXPECT_EQ(FindListedProduct(CProductList(), "X", "same", ""), -1);
}

TEST(CatalogueQueriesTest, PendingWorkReadsTheFlagsOfEveryProduct)
{
    CProduct changed = Product("A", "a");
    changed.SetPageUpdatePending(1);
    CProduct unsent = Product("B", "b");
    unsent.SetServerUpToDate(0);
    // Puts both answers into a pair, page update first, so that each check below also proves that
    // the other flag stayed off.
    const auto work = [](const CProductList& list) {
        const PendingWork w = FindPendingWork(list);
        return std::pair(w.pageUpdate, w.serverUpdate);
    };
    EXPECT_EQ(work(CatalogueOf({Product("C", "c")})), std::pair(false, false));
    EXPECT_EQ(work(CatalogueOf({Product("C", "c"), changed})), std::pair(true, false));
    // The clean product after the unsent one must not reset the answer.
    EXPECT_EQ(work(CatalogueOf({unsent, Product("C", "c")})), std::pair(false, true));
    // The two flags come from different products, so the answer gathers over the whole list.
    EXPECT_EQ(work(CatalogueOf({unsent, changed})), std::pair(true, true));
    CProduct two = Product("D", "d");
    two.SetPageUpdatePending(2); // only 1 means pending
    EXPECT_EQ(work(CatalogueOf({two})), std::pair(false, false));
}

} // namespace
