// The input checks of a product entry, in the order the entry dialog runs
// them, with the field each one faults.

#include "catalogue/product_entry_check.h"

#include "text/encoding.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An entry that passes every check, stock notice and pop-up included.
ProductEntry GoodEntry()
{
    // The passing baseline that the fault cases spoil, so a fault they report comes from the
    // change made and not from the entry. The number holds each permitted symbol (. , - _) once,
    // and the notice and pop-up are ticked so that their fields are really checked. Tax, rate and
    // expoint are left unset.
    ProductEntry entry;
    entry.id = "A-1.x_2,3";
    entry.name = Sjis("湯呑み");
    entry.price = "800";
    entry.stockManaged = true;
    entry.stock = "12";
    entry.stockRep = true;
    entry.stockRepCount = "3";
    entry.popup = true;
    entry.popupUrl = "http://shop.example/a.html?x=1&y=~z";
    entry.popupWidth = "320";
    entry.popupHeight = "240";
    return entry;
}

// Answers as an empty catalogue would, so the check for a taken number cannot be what faults an
// entry.
bool NoneTaken(const std::string&)
{
    return false;
}

// The name becomes the suffix of the generated test, so it must be unique within the suite and
// keep to googletest's rules for parameter names.
struct FaultCase {
    const char* name;
    std::function<void(ProductEntry&)> change;
    const char* message; // UTF-8
    ProductEntryField field;
};

class EntryFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(EntryFault, IsTheFirstFailingCheck)
{
    ProductEntry entry = GoodEntry();
    GetParam().change(entry);
    // Only "TAKEN" counts as in use, so the good entry's own number gets past this check and the
    // later ones are reached.
    const auto fault = CheckProductEntry(entry, [](const std::string& id) { return id == "TAKEN"; });
    // Must stop the test when nothing was faulted, because the next lines dereference the
    // optional.
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(sjis::ToUtf8(fault->message), GetParam().message);
    EXPECT_EQ(fault->field, GetParam().field);
}

using F = ProductEntryField;

// A new case needs one change to the good entry and the first message that follows from it.
// EmptyEntry leaves name and price empty as well, yet expects the number's message, which fixes
// the number as the first check.
INSTANTIATE_TEST_SUITE_P(
    Checks, EntryFault,
    ::testing::Values(
        FaultCase{"EmptyEntry", [](ProductEntry& e) { e = ProductEntry(); }, "商品番号を入力してください。", F::id},
        FaultCase{"BlankInNumber", [](ProductEntry& e) { e.id = "A 1"; },
                  "商品番号には英数字および記号(.,-_)を入力してください。", F::id},
        FaultCase{"FullWidthNumber", [](ProductEntry& e) { e.id = Sjis("Ａ1"); },
                  "商品番号には英数字および記号(.,-_)を入力してください。", F::id},
        FaultCase{"TakenNumber", [](ProductEntry& e) { e.id = "TAKEN"; },
                  "すでに同じ商品番号が存在しています。\n他の商品番号を入力してください。", F::id},
        FaultCase{"NoName", [](ProductEntry& e) { e.name.clear(); }, "商品名を入力してください。", F::name},
        FaultCase{"NoPrice", [](ProductEntry& e) { e.price.clear(); }, "商品単価を入力してください。", F::price},
        FaultCase{"PriceWithSeparator", [](ProductEntry& e) { e.price = "1,000"; },
                  "商品単価には半角数字を入力してください", F::price},
        FaultCase{"PriceWithBlank", [](ProductEntry& e) { e.price = " 100"; }, "商品単価には半角数字を入力してください",
                  F::price},
        FaultCase{"NegativeTax", [](ProductEntry& e) { e.tax = "-5"; }, "消費税には半角数字を入力してください", F::tax},
        FaultCase{"RateWithPoint", [](ProductEntry& e) { e.rate = "1.5"; },
                  "ポイント還元率には半角数字を入力してください", F::rate},
        FaultCase{"ExpointInWords", [](ProductEntry& e) { e.expoint = "ten"; },
                  "景品交換ポイント数には半角数字を入力してください", F::expoint},
        FaultCase{"NoStock", [](ProductEntry& e) { e.stock.clear(); }, "在庫数を入力してください", F::stock},
        FaultCase{"NoNoticeCount", [](ProductEntry& e) { e.stockRepCount.clear(); },
                  "在庫お知らせ通知設定数を入力してください", F::stockRepCount},
        FaultCase{"NoPopupUrl", [](ProductEntry& e) { e.popupUrl.clear(); }, "ポップアップURLを入力してください",
                  F::popupUrl},
        FaultCase{"PopupUrlWithBlank", [](ProductEntry& e) { e.popupUrl = "http://a b"; },
                  "ポップアップURLには英数字および記号( !\"#$%&'()=~|{`+*}<>?_-^\\@[;:],./ )を入力してください",
                  F::popupUrl},
        FaultCase{"NoPopupWidth", [](ProductEntry& e) { e.popupWidth.clear(); }, "ポップアップ幅を入力してください",
                  F::popupWidth},
        FaultCase{"PopupHeightInWords", [](ProductEntry& e) { e.popupHeight = "tall"; },
                  "ポップアップ高さには半角数字を入力してください", F::popupHeight},
        // Order: the name is checked before the price.
        FaultCase{"NameBeforePrice",
                  [](ProductEntry& e) {
                      // Both fields are now wrong, but a single fault is returned, so the expected
                      // message shows which check runs first.
                      e.name.clear();
                      e.price = "x";
                  },
                  "商品名を入力してください。", F::name}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EntryChecks, AGoodEntryPasses)
{
    EXPECT_FALSE(CheckProductEntry(GoodEntry(), NoneTaken).has_value());
    // Empty optional numbers pass.
    ProductEntry entry = GoodEntry();
    // Unlike the price, whose absence is a fault in the NoPrice case, these three may be left out.
    entry.tax = entry.rate = entry.expoint = "";
    EXPECT_FALSE(CheckProductEntry(entry, NoneTaken).has_value());
}

TEST(EntryChecks, StockFieldsCountOnlyUnderTheirTicks)
{
    ProductEntry entry = GoodEntry();
    // With the notice and pop-up unticked, the bad count and address behind them must be ignored.
    entry.stockRep = false;
    entry.stockRepCount = "x";
    entry.popup = false;
    entry.popupUrl = "not a url";
    EXPECT_FALSE(CheckProductEntry(entry, NoneTaken).has_value());
    // Stock management stands above the other two ticks: once it is off, the empty stock is
    // accepted, and so are "x" and "not a url", although notice and pop-up are ticked again.
    entry.stockManaged = false;
    entry.stockRep = entry.popup = true;
    entry.stock = "";
    EXPECT_FALSE(CheckProductEntry(entry, NoneTaken).has_value());
}

TEST(EntryChecks, AChangedProductKeepsItsOwnNumberButTakesNoOther)
{
    CProductList catalogue;
    for (const char* id : {"A1", "B2"}) {
        CProduct product;
        product.SetId(id);
        catalogue.AddTail(product);
    }
    // The second argument is the position of the product being edited, which is left out of the
    // comparison. A1 sits at 0, so it is free for that product, while B2 at 1 is not. With -1 no
    // position is left out, so A1 counts as taken.
    EXPECT_FALSE(IsNumberOfAnotherProduct(catalogue, 0, "A1"));
    EXPECT_TRUE(IsNumberOfAnotherProduct(catalogue, 0, "B2"));
    EXPECT_TRUE(IsNumberOfAnotherProduct(catalogue, -1, "A1"));
    EXPECT_FALSE(IsNumberOfAnotherProduct(catalogue, -1, "a1")); // letter case counts
}

} // namespace
