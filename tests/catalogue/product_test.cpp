#include "catalogue/product.h"
#include "catalogue/product_list.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

TEST(Product, NewProductHasConstructionValues)
{
    CProduct p;
    EXPECT_EQ(p.GetId(), "");
    EXPECT_EQ(p.GetName(), "");
    EXPECT_EQ(p.GetPrice(), "");
    EXPECT_EQ(p.GetMemo(), "");
    EXPECT_EQ(p.GetImage(), "");
    EXPECT_EQ(p.GetStockManaged(), 0);
    EXPECT_EQ(p.GetStockRep(), 0);
    EXPECT_EQ(p.GetPopup(), 0);
    EXPECT_EQ(p.GetSelectedForPage(), 0);
    EXPECT_EQ(p.GetPageUpdatePending(), 0);
    EXPECT_EQ(p.GetAddedThisRun(), 0);
    EXPECT_EQ(p.GetServerUpToDate(), 1);
}

TEST(Product, SettersStripAsTheFieldAsks)
{
    const std::string messy = "\t 100 \n";
    CProduct p;
    // White space: price and rate.
    p.SetPrice(messy);
    p.SetRate(messy);
    EXPECT_EQ(p.GetPrice(), "100");
    EXPECT_EQ(p.GetRate(), "100");
    // Spaces only: tax, stock, counts, sizes, points.
    p.SetTax(messy);
    p.SetStock(messy);
    p.SetStockRepCount(messy);
    p.SetPopupWidth(messy);
    p.SetPopupHeight(messy);
    p.SetExpoint(messy);
    for (const std::string& value : {p.GetTax(), p.GetStock(), p.GetStockRepCount(), p.GetPopupWidth(),
                                     p.GetPopupHeight(), p.GetExpoint()})
        EXPECT_EQ(value, "\t 100 \n");
    // Nothing: the free texts keep every blank.
    p.SetId("  A1 ");
    p.SetName(" name\n");
    p.SetMemo(" memo ");
    p.SetCategory(" c ");
    p.SetImage(" /i.png ");
    p.SetStockRepComment(" r ");
    p.SetPopupUrl(" u ");
    EXPECT_EQ(p.GetId(), "  A1 ");
    EXPECT_EQ(p.GetName(), " name\n");
    EXPECT_EQ(p.GetMemo(), " memo ");
    EXPECT_EQ(p.GetCategory(), " c ");
    EXPECT_EQ(p.GetImage(), " /i.png ");
    EXPECT_EQ(p.GetStockRepComment(), " r ");
    EXPECT_EQ(p.GetPopupUrl(), " u ");
}

TEST(Product, FullWidthSpaceIsNeverStripped)
{
    const std::string wide = Sjis("　");
    CProduct p;
    p.SetPrice(wide + "100" + wide);
    EXPECT_EQ(p.GetPrice(), wide + "100" + wide);
}

TEST(Product, OneCharacterFlags)
{
    CProduct p;
    EXPECT_EQ(p.SetStockRepChar('y'), 0);
    EXPECT_EQ(p.GetStockRep(), 1);
    EXPECT_EQ(p.GetStockRepChar(), 'Y');
    EXPECT_EQ(p.SetStockRepChar('x'), -1);
    EXPECT_EQ(p.GetStockRep(), 1) << "an unknown character changes nothing";
    EXPECT_EQ(p.SetStockRepChar('n'), 0);
    EXPECT_EQ(p.GetStockRep(), 0);

    p.SetStockRep(2);
    EXPECT_EQ(p.GetStockRepChar(), 'N') << "only exactly 1 is Y";
    EXPECT_EQ(p.SetPopupChar('Y'), 0);
    EXPECT_EQ(p.GetPopupChar(), 'Y');
    p.SetPopup(-1);
    EXPECT_EQ(p.GetPopupChar(), 'N');
}

TEST(Product, CopyKeepsAllFieldsAndFlags)
{
    CProduct p;
    p.SetId("A1");
    p.SetName("n");
    p.SetMemo("m");
    p.SetStockManaged(1);
    p.SetSelectedForPage(1);
    p.SetPageUpdatePending(1);
    p.SetServerUpToDate(0);
    p.SetAddedThisRun(1);
    const CProduct copy = p;
    EXPECT_EQ(copy, p);
    CProduct assigned;
    assigned = p;
    EXPECT_EQ(assigned, p);
    assigned.SetAddedThisRun(0);
    EXPECT_NE(assigned, p);
}

TEST(ProductList, KeepsOrderAndCopies)
{
    CProductList list;
    CProduct a, b, c;
    a.SetId("A");
    b.SetId("B");
    c.SetId("C");
    list.AddTail(a);
    list.AddTail(b);
    list.AddTail(c);
    a.SetId("changed after adding");
    EXPECT_EQ(list.GetAt(0).GetId(), "A");

    list.RemoveAt(1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1).GetId(), "C");
    list.SetAt(0, b);
    EXPECT_EQ(list.GetAt(0).GetId(), "B");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}
