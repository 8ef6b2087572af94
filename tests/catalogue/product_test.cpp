/*
 * Pins down how a product and a list of products store what they are given. The small tests fix
 * which setters strip blanks, how the one-character flags map to numbers, what equality compares
 * and that a list holds copies. The large test at the end drives a product and a plain reference
 * record with the same random sets and then compares their texts. In every second round the
 * product first passes through a product file, so it starts from texts loaded together with those
 * of other products. Copies taken before the sets must still read as they did.
 */
#include "catalogue/product.h"
#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "text/encoding.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>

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
    // The one flag here that starts at 1: a new product counts as up to date until something sets
    // it to 0.
    EXPECT_EQ(p.GetServerUpToDate(), 1);
}

TEST(Product, SettersStripAsTheFieldAsks)
{
    // The outermost characters are a tab and a line feed, not spaces. A strip of white space cuts
    // down to "100", while a strip of spaces stops at once at either end and leaves the value
    // whole, so this one value tells the two kinds of setter apart.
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
    for (const std::string& value :
         {p.GetTax(), p.GetStock(), p.GetStockRepCount(), p.GetPopupWidth(), p.GetPopupHeight(), p.GetExpoint()})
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
    // In Shift_JIS this blank is the two bytes 0x81 0x40. Neither is an ASCII blank, so even the
    // price setter, which strips white space, must leave both in place.
    const std::string wide = Sjis("　");
    CProduct p;
    p.SetPrice(wide + "100" + wide);
    EXPECT_EQ(p.GetPrice(), wide + "100" + wide);
}

TEST(Product, OneCharacterFlags)
{
    CProduct p;
    // Lower case is accepted and stored as the number 1; the getter then answers with the capital
    // letter.
    EXPECT_EQ(p.SetStockRepChar('y'), 0);
    EXPECT_EQ(p.GetStockRep(), 1);
    EXPECT_EQ(p.GetStockRepChar(), 'Y');
    EXPECT_EQ(p.SetStockRepChar('x'), -1);
    EXPECT_EQ(p.GetStockRep(), 1) << "an unknown character changes nothing";
    EXPECT_EQ(p.SetStockRepChar('n'), 0);
    EXPECT_EQ(p.GetStockRep(), 0);

    // The numeric setter does not clamp, so values other than 0 and 1 can be stored. Both 2 here
    // and -1 below read back as 'N'.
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
    // One differing flag is enough to make two products unequal, even this one, which concerns the
    // current run and not the shop's data.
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
    // The list took its own copy in AddTail, so the entry still reads "A" after the caller's
    // object changes.
    a.SetId("changed after adding");
    EXPECT_EQ(list.GetAt(0).GetId(), "A");

    // Removal closes the gap: C moves from index 2 to index 1. The count is asserted first because
    // the next line reads that index.
    list.RemoveAt(1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1).GetId(), "C");
    // The variable b is still usable although its entry was removed, since the list held a copy.
    list.SetAt(0, b);
    EXPECT_EQ(list.GetAt(0).GetId(), "B");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

// The product keeps its texts packed together, its own or shared with the
// other products loaded from the same file; a plain record of one string per
// field, set and read the same way, is the reference. Random sequences of
// sets (long and empty values, each field in turn moving the others) and
// reads, with copies and comparisons between them; every other product is
// first saved and loaded back, and the list it came from goes away at a
// random step, while copies made before the sets must keep the old texts.
namespace {

// The reference record. With a separate string for each field, a set here cannot disturb a
// neighbour, which is exactly what the packed form has to match.
struct PlainTexts {
    std::string id, name, price, tax, rate, stock, memo, stockRepCount, stockRepComment, popupUrl, popupWidth,
        popupHeight, category, image, expoint;
};

// The setters that take their value by value or as a view, wrapped to one
// signature.
template <typename Value, int (CProduct::*Set)(Value)>
int SetByValue(CProduct& p, const std::string& value)
{
    // The setter is a template argument and not a captured value, so every instance is an ordinary
    // function and fits the plain function pointer in the field table. A view passed on here stays
    // valid for the call because the caller owns the string.
    return (p.*Set)(value);
}

} // namespace

TEST(Product, PackedTextsMatchOneStringPerField)
{
    using Setter = int (*)(CProduct&, const std::string&);
    // One table row ties a member of the reference record to the product's setter and getter for
    // the same text.
    struct Field {
        std::string PlainTexts::*plain;
        Setter set;
        std::string (*get)(CProduct&);
        // Set for the fields whose setters strip blanks. They get digits only, so what is read
        // back must equal what was set.
        bool numeric;
        std::size_t slotWidth; // in the product file
    };
    using Record = ProductFileRecord;
    // The random steps reach just the fields listed here, so a new text field needs a row in this
    // table and a member in PlainTexts to be covered.
    const Field fields[] = {
        {&PlainTexts::id, SetByValue<std::string, &CProduct::SetId>, [](CProduct& p) { return p.GetId(); }, false,
         Record::id.width},
        {&PlainTexts::name, SetByValue<std::string_view, &CProduct::SetName>, [](CProduct& p) { return p.GetName(); },
         false, Record::name.width},
        {&PlainTexts::price, [](CProduct& p, const std::string& v) { return p.SetPrice(v); },
         [](CProduct& p) { return p.GetPrice(); }, true, Record::price.width},
        {&PlainTexts::tax, [](CProduct& p, const std::string& v) { return p.SetTax(v); },
         [](CProduct& p) { return p.GetTax(); }, true, Record::tax.width},
        {&PlainTexts::rate, [](CProduct& p, const std::string& v) { return p.SetRate(v); },
         [](CProduct& p) { return p.GetRate(); }, true, Record::rate.width},
        {&PlainTexts::stock, [](CProduct& p, const std::string& v) { return p.SetStock(v); },
         [](CProduct& p) { return p.GetStock(); }, true, Record::stock.width},
        {&PlainTexts::memo, SetByValue<std::string_view, &CProduct::SetMemo>, [](CProduct& p) { return p.GetMemo(); },
         false, Record::memo.width},
        {&PlainTexts::stockRepCount, [](CProduct& p, const std::string& v) { return p.SetStockRepCount(v); },
         [](CProduct& p) { return p.GetStockRepCount(); }, true, Record::stockRepCount.width},
        {&PlainTexts::stockRepComment, SetByValue<std::string_view, &CProduct::SetStockRepComment>,
         [](CProduct& p) { return p.GetStockRepComment(); }, false, Record::stockRepComment.width},
        {&PlainTexts::popupUrl, SetByValue<std::string_view, &CProduct::SetPopupUrl>,
         [](CProduct& p) { return p.GetPopupUrl(); }, false, Record::popupUrl.width},
        {&PlainTexts::popupWidth, [](CProduct& p, const std::string& v) { return p.SetPopupWidth(v); },
         [](CProduct& p) { return p.GetPopupWidth(); }, true, Record::popupWidth.width},
        {&PlainTexts::popupHeight, [](CProduct& p, const std::string& v) { return p.SetPopupHeight(v); },
         [](CProduct& p) { return p.GetPopupHeight(); }, true, Record::popupHeight.width},
        {&PlainTexts::category, SetByValue<std::string_view, &CProduct::SetCategory>,
         [](CProduct& p) { return p.GetCategory(); }, false, Record::category.width},
        {&PlainTexts::image, SetByValue<std::string_view, &CProduct::SetImage>,
         [](CProduct& p) { return p.GetImage(); }, false, Record::image.width},
        {&PlainTexts::expoint, [](CProduct& p, const std::string& v) { return p.SetExpoint(v); },
         [](CProduct& p) { return p.GetExpoint(); }, true, Record::expoint.width},
    };
    // The fixed seed repeats the same sequence on every run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(15);
    const auto value = [&](bool numeric) {
        std::string text;
        // One value in four may run to 600 characters, the others to 12, and length 0 is possible
        // in both cases. Texts therefore grow, shrink and vanish between sets. Free texts use
        // bytes 0x21 to 0xFE, which need not form valid Shift_JIS because these values are not
        // saved to a file.
        const int length = std::uniform_int_distribution<int>(0, random() % 4 == 0 ? 600 : 12)(random);
        for (int i = 0; i < length; ++i)
            text += numeric ? static_cast<char>('0' + random() % 10) : static_cast<char>(0x21 + random() % 0xDE);
        return text;
    };
    // A value the product file keeps as it stands: single-byte characters
    // that fit the slot.
    const auto storable = [&](const Field& field) {
        std::string text;
        // The + 1 lets a value fill its slot completely: a width of 6 gives lengths 0 to 6.
        // Characters stay within 0x21 to 0x7E.
        const std::size_t length = random() % (field.slotWidth + 1);
        for (std::size_t i = 0; i < length; ++i)
            text += field.numeric ? static_cast<char>('0' + random() % 10) : static_cast<char>(0x21 + random() % 0x5E);
        return text;
    };
    // Compares every field, not just those that were set, so that a set which damaged a
    // neighbouring text shows up.
    const auto expectTexts = [&](CProduct& product, const PlainTexts& plain) {
        for (const Field& field : fields)
            EXPECT_EQ(field.get(product), plain.*field.plain);
    };
    TempFolder folder;
    for (int round = 0; round < 200; ++round) {
        CProduct product;
        PlainTexts plain;
        // Stays null in even rounds, which start from an empty product and use no file.
        std::unique_ptr<CProductList> loaded;
        if (round % 2 == 1) {
            for (const Field& field : fields) {
                const std::string text = storable(field);
                field.set(product, text);
                plain.*field.plain = text;
            }
            // A neighbour with the same texts apart from its number. It stands on both sides of
            // the product in the file.
            CProduct before = product;
            before.SetId("before");
            CProductList list;
            list.AddTail(before);
            list.AddTail(product);
            list.AddTail(before);
            ASSERT_TRUE(WriteCatalogueFile(folder.File("product.dat"), list));
            loaded = ReadCatalogueFile(folder.File("product.dat"));
            ASSERT_TRUE(loaded);
            ASSERT_EQ(loaded->GetCount(), 3);
            EXPECT_EQ(loaded->Peek(1), product);
            // From here the product is a copy of a loaded entry, while the list is still alive.
            product = loaded->GetAt(1);
        }
        CProduct atStart = product;
        const PlainTexts plainAtStart = plain;
        for (int step = 0; step < 60; ++step) {
            // With a chance of 1 in 30 per step, the list lasts through all 60 steps in about 13
            // of 100 odd rounds. Both orders of destruction thus get tested.
            if (loaded && random() % 30 == 0)
                loaded.reset(); // the list goes before its products
            const Field& field = fields[random() % std::size(fields)];
            const std::string text = value(field.numeric);
            EXPECT_EQ(field.set(product, text), 0);
            plain.*field.plain = text;
            if (random() % 8 == 0) {
                CProduct copy = product;
                EXPECT_EQ(copy, product);
                const Field& other = fields[random() % std::size(fields)];
                // Adding "x" to the field's current text guarantees a different value. The set
                // goes to the copy, and the comparison after the loop shows whether it leaked into
                // the product.
                other.set(copy, plain.*other.plain + "x");
                EXPECT_NE(copy, product);
            }
        }
        expectTexts(product, plain);
        expectTexts(atStart, plainAtStart);
        // If the list survived, its entries must still hold the texts from the file. Entry 0 was
        // copied from the product with a new number, so its memo is the product's starting memo.
        if (loaded) {
            CProduct stillThere = loaded->GetAt(1);
            expectTexts(stillThere, plainAtStart);
            EXPECT_EQ(loaded->Peek(0).GetMemo(), plainAtStart.memo);
        }
    }
}
