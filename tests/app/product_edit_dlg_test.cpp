// The product entry form on the in-memory peer: the input checks in their
// order, storing (stock and pop-up values kept without stock management), the
// per-run flags, the enabling of the stock rows and the picture preview.

#include "app/catalogue_fixture.h"
#include "app/product_edit_dlg.h"
#include "support/product_builder.h"
#include "support/test_pictures.h"

#include <map>

namespace {

// Base of the tests below. The catalogue starts with the single product A-1 at position 0, so a
// product that a test adds, by itself or through the form, is found at position 1.
class ProductEditTest : public CatalogueTest {
protected:
    ProductEditTest()
    {
        StoreSettings("0", 0, 0);
        app.m_pCatalogue = new CProductList;
        app.m_pCatalogue->AddTail(MakeProduct("A-1", "りんご", "100", "果物"));
    }

    // Opens the form once and returns the result of DoModal. An index of -1 means a new product,
    // any other the position of the product to change. The script is queued first because it runs
    // inside DoModal. Each call uses a fresh dialog, so nothing typed in one run is seen in the
    // next.
    int Run(int index, CMemoryUiPeer::Script script)
    {
        peer.ExpectModal(IDD_PRODUCT_EDIT, std::move(script));
        CProductEditDlg dlg;
        dlg.m_nIndex = index;
        return dlg.DoModal();
    }

    // Returns the entry by value: changing it leaves the catalogue alone until it is put back with
    // SetAt.
    CProduct At(int position) { return app.m_pCatalogue->GetAt(position); }
};

// ------------------------------------------------------------ input checks

struct EntryCase {
    const char* name;
    // The order counts, because the notice and pop-up boxes are disabled until stock management is
    // ticked.
    std::vector<int> ticks;            // boxes clicked first, in order
    // A map, so the fields are typed in ascending order of their control numbers, whatever order a
    // case lists them in.
    std::map<int, std::string> fields; // UTF-8 text typed per field
    const char* message;               // nothing: every check passes
    // Looked at only when a message is expected. The passing cases put 0 here.
    int focus;
};

// A new product that passes every check.
const std::map<int, std::string> kValid = {
    {IDC_PRODUCT_EDIT_ID, "N-1"}, {IDC_PRODUCT_EDIT_NAME, "新茶"}, {IDC_PRODUCT_EDIT_PRICE, "1500"}};

// Lays the changes over the valid product. An empty text counts as a change too, which is how the
// cases with a missing name or price are made.
std::map<int, std::string> Valid(std::map<int, std::string> changes)
{
    std::map<int, std::string> fields = kValid;
    for (auto& [id, text] : changes)
        fields[id] = text;
    return fields;
}

// Stock management on with a notice and a pop-up, all filled in.
std::map<int, std::string> FullStock(std::map<int, std::string> changes)
{
    // The changes go over the stock values first and the result over the valid product, so a case
    // may alter fields of either group. FullStock({{IDC_PRODUCT_EDIT_STOCK_REP_COUNT, ""}})
    // empties the notice level and keeps the number, name, price, stock and pop-up values.
    std::map<int, std::string> base = {{IDC_PRODUCT_EDIT_STOCK, "12"},
                                       {IDC_PRODUCT_EDIT_STOCK_REP_COUNT, "3"},
                                       {IDC_PRODUCT_EDIT_POPUP_URL, "http://shop.example/sold.html"},
                                       {IDC_PRODUCT_EDIT_POPUP_WIDTH, "320"},
                                       {IDC_PRODUCT_EDIT_POPUP_HEIGHT, "240"}};
    for (auto& [id, text] : changes)
        base[id] = text;
    return Valid(base);
}

const std::vector<int> kStockOn = {IDC_PRODUCT_EDIT_STOCK_MANAGED};
// Stock management must stay in front, since it enables the other two boxes.
const std::vector<int> kAllOn = {IDC_PRODUCT_EDIT_STOCK_MANAGED, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP};
const char* const kUrlMessage =
    "ポップアップURLには英数字および記号( !\"#$%&'()=~|{`+*}<>?_-^\\@[;:],./ )を入力してください";

// The parameter comes in through WithParamInterface because ProductEditTest is already a test
// fixture. TestWithParam would bring in a second one.
class EntryCheckTest : public ProductEditTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCheckTest, FirstFailingCheckShowsItsMessageAndFocusesItsField)
{
    const EntryCase& c = GetParam();
    const int result = Run(-1, [&](CMemoryDialog& w) {
        // Boxes before fields: the stock rows are disabled until their boxes are ticked.
        for (int id : c.ticks)
            w.Click(id);
        for (const auto& [id, text] : c.fields)
            w.TypeUtf8(id, text);
        // Puts the focus on a known field, so that the check after OK shows whether the form moved
        // it to the faulty one.
        w.FocusTo(IDC_PRODUCT_EDIT_NAME);
        w.Click(IDOK);
        if (c.message) {
            EXPECT_FALSE(w.Ended());
            EXPECT_EQ(w.GetFocus(), c.focus);
            // A failed check leaves the form open. The script has to cancel it, which also
            // accounts for the result IDCANCEL below.
            w.Click(IDCANCEL);
        } else {
            EXPECT_TRUE(w.Ended());
        }
    });
    if (c.message) {
        // Exactly one message, even where several fields are wrong: the checks stop at the first
        // fault.
        EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
        // The catalogue still holds A-1 alone. In the passing cases below the new product makes it
        // two.
        EXPECT_EQ(app.m_pCatalogue->GetCount(), 1);
        EXPECT_EQ(result, IDCANCEL);
    } else {
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(app.m_pCatalogue->GetCount(), 2);
        EXPECT_EQ(result, IDOK);
    }
}

// One change to a valid form per case, apart from the first two. FaultsAreReportedInOrder has an
// empty name, a bad price and an empty stock, and the name is the one reported. Tax, rate and
// exchange points may stay empty but must be digits once filled. Stock, notice and pop-up values
// are demanded only when their box is ticked. The name of a case becomes part of the test name, so
// it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, EntryCheckTest,
    ::testing::Values(
        EntryCase{"EmptyForm", {}, {}, "商品番号を入力してください。", IDC_PRODUCT_EDIT_ID},
        EntryCase{"FaultsAreReportedInOrder",
                  {IDC_PRODUCT_EDIT_STOCK_MANAGED},
                  {{IDC_PRODUCT_EDIT_ID, "N-2"}, {IDC_PRODUCT_EDIT_PRICE, "x"}},
                  "商品名を入力してください。",
                  IDC_PRODUCT_EDIT_NAME},
        EntryCase{"NumberWithABlank",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_ID, "A 1"}}),
                  "商品番号には英数字および記号(.,-_)を入力してください。",
                  IDC_PRODUCT_EDIT_ID},
        EntryCase{"NumberWithALeadingBlank",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_ID, " A1"}}),
                  "商品番号には英数字および記号(.,-_)を入力してください。",
                  IDC_PRODUCT_EDIT_ID},
        EntryCase{"NumberWithAFullWidthLetter",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_ID, "Ａ1"}}),
                  "商品番号には英数字および記号(.,-_)を入力してください。",
                  IDC_PRODUCT_EDIT_ID},
        EntryCase{"NumberInJapanese",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_ID, "商品"}}),
                  "商品番号には英数字および記号(.,-_)を入力してください。",
                  IDC_PRODUCT_EDIT_ID},
        EntryCase{"NumberOfLettersDigitsAndFourSymbols", {}, Valid({{IDC_PRODUCT_EDIT_ID, "aZ.9,-_"}}), nullptr, 0},
        EntryCase{"NumberOfAnotherProduct",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_ID, "A-1"}}),
                  "すでに同じ商品番号が存在しています。\n他の商品番号を入力してください。",
                  IDC_PRODUCT_EDIT_ID},
        EntryCase{"NumberDifferingOnlyInCase", {}, Valid({{IDC_PRODUCT_EDIT_ID, "a-1"}}), nullptr, 0},
        EntryCase{
            "EmptyName", {}, Valid({{IDC_PRODUCT_EDIT_NAME, ""}}), "商品名を入力してください。", IDC_PRODUCT_EDIT_NAME},
        EntryCase{"EmptyPrice",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_PRICE, ""}}),
                  "商品単価を入力してください。",
                  IDC_PRODUCT_EDIT_PRICE},
        EntryCase{"PriceWithASeparator",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_PRICE, "1,000"}}),
                  "商品単価には半角数字を入力してください",
                  IDC_PRODUCT_EDIT_PRICE},
        EntryCase{"NegativePrice",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_PRICE, "-5"}}),
                  "商品単価には半角数字を入力してください",
                  IDC_PRODUCT_EDIT_PRICE},
        EntryCase{"PriceWithAPoint",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_PRICE, "9.5"}}),
                  "商品単価には半角数字を入力してください",
                  IDC_PRODUCT_EDIT_PRICE},
        EntryCase{"FullWidthDigits",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_PRICE, "１００"}}),
                  "商品単価には半角数字を入力してください",
                  IDC_PRODUCT_EDIT_PRICE},
        EntryCase{"TaxNotDigits",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_TAX, "5%"}}),
                  "消費税には半角数字を入力してください",
                  IDC_PRODUCT_EDIT_TAX},
        EntryCase{"RateNotDigits",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_RATE, "a"}}),
                  "ポイント還元率には半角数字を入力してください",
                  IDC_PRODUCT_EDIT_RATE},
        EntryCase{"ExchangePointsWithATrailingBlank",
                  {},
                  Valid({{IDC_PRODUCT_EDIT_EXPOINT, "1 "}}),
                  "景品交換ポイント数には半角数字を入力してください",
                  IDC_PRODUCT_EDIT_EXPOINT},
        EntryCase{
            "OptionalNumbersFilled",
            {},
            Valid({{IDC_PRODUCT_EDIT_TAX, "75"}, {IDC_PRODUCT_EDIT_RATE, "5"}, {IDC_PRODUCT_EDIT_EXPOINT, "300"}}),
            nullptr,
            0},
        EntryCase{"EmptyStock", kStockOn, Valid({}), "在庫数を入力してください", IDC_PRODUCT_EDIT_STOCK},
        EntryCase{"StockNotDigits", kStockOn, Valid({{IDC_PRODUCT_EDIT_STOCK, "十"}}),
                  "在庫数には半角数字を入力してください", IDC_PRODUCT_EDIT_STOCK},
        EntryCase{"StockAlone", kStockOn, Valid({{IDC_PRODUCT_EDIT_STOCK, "0"}}), nullptr, 0},
        EntryCase{"EmptyNoticeLevel", kAllOn, FullStock({{IDC_PRODUCT_EDIT_STOCK_REP_COUNT, ""}}),
                  "在庫お知らせ通知設定数を入力してください", IDC_PRODUCT_EDIT_STOCK_REP_COUNT},
        EntryCase{"NoticeLevelNotDigits", kAllOn, FullStock({{IDC_PRODUCT_EDIT_STOCK_REP_COUNT, "x"}}),
                  "在庫お知らせ通知設定数には半角数字を入力してください", IDC_PRODUCT_EDIT_STOCK_REP_COUNT},
        EntryCase{"EmptyPopupUrl", kAllOn, FullStock({{IDC_PRODUCT_EDIT_POPUP_URL, ""}}),
                  "ポップアップURLを入力してください", IDC_PRODUCT_EDIT_POPUP_URL},
        EntryCase{"PopupUrlWithABlank", kAllOn, FullStock({{IDC_PRODUCT_EDIT_POPUP_URL, "http://a b"}}), kUrlMessage,
                  IDC_PRODUCT_EDIT_POPUP_URL},
        EntryCase{"PopupUrlInJapanese", kAllOn, FullStock({{IDC_PRODUCT_EDIT_POPUP_URL, "http://店.example/"}}),
                  kUrlMessage, IDC_PRODUCT_EDIT_POPUP_URL},
        EntryCase{"PopupUrlOfEverySymbol", kAllOn,
                  FullStock({{IDC_PRODUCT_EDIT_POPUP_URL, "h:/!\"#$%&'()=~|{`+*}<>?_-^\\@[;:],./"}}), nullptr, 0},
        EntryCase{"EmptyPopupWidth", kAllOn, FullStock({{IDC_PRODUCT_EDIT_POPUP_WIDTH, ""}}),
                  "ポップアップ幅を入力してください", IDC_PRODUCT_EDIT_POPUP_WIDTH},
        EntryCase{"PopupWidthNotDigits", kAllOn, FullStock({{IDC_PRODUCT_EDIT_POPUP_WIDTH, "1e3"}}),
                  "ポップアップ幅には半角数字を入力してください", IDC_PRODUCT_EDIT_POPUP_WIDTH},
        EntryCase{"EmptyPopupHeight", kAllOn, FullStock({{IDC_PRODUCT_EDIT_POPUP_HEIGHT, ""}}),
                  "ポップアップ高さを入力してください", IDC_PRODUCT_EDIT_POPUP_HEIGHT},
        EntryCase{"PopupHeightNotDigits", kAllOn, FullStock({{IDC_PRODUCT_EDIT_POPUP_HEIGHT, "-1"}}),
                  "ポップアップ高さには半角数字を入力してください", IDC_PRODUCT_EDIT_POPUP_HEIGHT},
        EntryCase{"NoticeAndPopupOff", kStockOn, Valid({{IDC_PRODUCT_EDIT_STOCK, "5"}}), nullptr, 0},
        EntryCase{"EverythingFilled", kAllOn, FullStock({}), nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductEditTest, KeepingItsOwnNumberPassesButTakingAnothersFails)
{
    app.m_pCatalogue->AddTail(MakeProduct("B-2", "みかん", "80"));
    // The number B-2 is in the catalogue already, but at the position being changed, and the
    // search for duplicates must leave that position out.
    Run(1, [](CMemoryDialog& w) {
        w.Click(IDOK);
        EXPECT_TRUE(w.Ended());
    });
    Run(1, [](CMemoryDialog& w) {
        w.Type(IDC_PRODUCT_EDIT_ID, "A-1");
        w.Click(IDOK);
        EXPECT_FALSE(w.Ended());
        w.Click(IDCANCEL);
    });
    // One message for both runs together: it belongs to the second, so the first passed silently.
    EXPECT_EQ(messages.TextsUtf8(),
              (std::vector<std::string>{"すでに同じ商品番号が存在しています。\n他の商品番号を入力してください。"}));
}

TEST_F(ProductEditTest, TextLimitsAreTheStoredWidths)
{
    Run(-1, [](CMemoryDialog& w) {
        // For the digit fields the limit is also the largest value that can be typed: six
        // characters allow a price up to 999999, two a rate up to 99 and four a stock up to 9999.
        const std::map<int, int> limits = {{IDC_PRODUCT_EDIT_ID, 64},
                                           {IDC_PRODUCT_EDIT_NAME, 128},
                                           {IDC_PRODUCT_EDIT_PRICE, 6},
                                           {IDC_PRODUCT_EDIT_TAX, 6},
                                           {IDC_PRODUCT_EDIT_STOCK, 4},
                                           {IDC_PRODUCT_EDIT_STOCK_REP_COUNT, 4},
                                           {IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, 64},
                                           {IDC_PRODUCT_EDIT_POPUP_URL, 128},
                                           {IDC_PRODUCT_EDIT_POPUP_WIDTH, 4},
                                           {IDC_PRODUCT_EDIT_POPUP_HEIGHT, 4},
                                           {IDC_PRODUCT_EDIT_RATE, 2},
                                           {IDC_PRODUCT_EDIT_EXPOINT, 4},
                                           // kept by the record too: an edit without a limit lost the rest silently
                                           {IDC_PRODUCT_EDIT_MEMO, 512},
                                           {IDC_PRODUCT_EDIT_IMAGE, 256},
                                           {IDC_PRODUCT_EDIT_CATEGORY, 64}};
        for (const auto& [id, bytes] : limits)
            EXPECT_EQ(w.Control(id).limit, bytes) << id;
        w.Click(IDCANCEL);
    });
}

// ------------------------------------------------------------ opening and enabling

TEST_F(ProductEditTest, NewProductOpensEmptyWithTheStockRowsDisabled)
{
    Run(-1, [](CMemoryDialog& w) {
        for (int id : {IDC_PRODUCT_EDIT_ID, IDC_PRODUCT_EDIT_NAME, IDC_PRODUCT_EDIT_PRICE, IDC_PRODUCT_EDIT_TAX,
                       IDC_PRODUCT_EDIT_RATE, IDC_PRODUCT_EDIT_STOCK, IDC_PRODUCT_EDIT_MEMO, IDC_PRODUCT_EDIT_IMAGE,
                       IDC_PRODUCT_EDIT_CATEGORY, IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT,
                       IDC_PRODUCT_EDIT_POPUP_URL, IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT,
                       IDC_PRODUCT_EDIT_EXPOINT})
            EXPECT_EQ(w.Control(id).text, "") << id;
        for (int id : {IDC_PRODUCT_EDIT_STOCK_MANAGED, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP})
            EXPECT_EQ(w.Control(id).check, 0) << id;
        // This box governs the whole stock group, so it has to be usable while the rest of the
        // group is disabled.
        EXPECT_TRUE(w.Control(IDC_PRODUCT_EDIT_STOCK_MANAGED).enabled);
        for (int id : {IDC_PRODUCT_EDIT_STOCK, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP,
                       IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, IDC_PRODUCT_EDIT_POPUP_URL,
                       IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT})
            EXPECT_FALSE(w.Control(id).enabled) << id;
        w.Click(IDCANCEL);
    });
}

TEST_F(ProductEditTest, StockBoxesEnableTheirRows)
{
    // Returns the states in the order of the numbers passed in, so that one comparison covers a
    // whole group of controls.
    const auto enabled = [](CMemoryDialog& w, std::initializer_list<int> ids) {
        std::vector<bool> states;
        for (int id : ids)
            states.push_back(w.Control(id).enabled);
        return states;
    };
    Run(-1, [&](CMemoryDialog& w) {
        // The first step opens the stock field and the two boxes. The rows below the boxes stay
        // disabled, as neither box is ticked yet.
        w.Click(IDC_PRODUCT_EDIT_STOCK_MANAGED);
        EXPECT_EQ(enabled(w, {IDC_PRODUCT_EDIT_STOCK, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP,
                              IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT,
                              IDC_PRODUCT_EDIT_POPUP_URL}),
                  (std::vector<bool>{true, true, true, false, false, false}));
        // Opens the notice level and comment but none of the pop-up fields: the two boxes work
        // independently of each other.
        w.Click(IDC_PRODUCT_EDIT_STOCK_REP);
        EXPECT_EQ(enabled(w, {IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT,
                              IDC_PRODUCT_EDIT_POPUP_URL, IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT}),
                  (std::vector<bool>{true, true, false, false, false}));
        w.Click(IDC_PRODUCT_EDIT_POPUP);
        EXPECT_EQ(enabled(w, {IDC_PRODUCT_EDIT_POPUP_URL, IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT}),
                  (std::vector<bool>{true, true, true}));
        // Clearing stock management disables everything below it, though the
        // two boxes stay ticked.
        w.Click(IDC_PRODUCT_EDIT_STOCK_MANAGED);
        EXPECT_EQ(enabled(w, {IDC_PRODUCT_EDIT_STOCK, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP,
                              IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT,
                              IDC_PRODUCT_EDIT_POPUP_URL, IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT}),
                  std::vector<bool>(8, false));
        EXPECT_EQ(w.Control(IDC_PRODUCT_EDIT_STOCK_REP).check, 1);
        // Ticking it again brings back all five rows without touching the two boxes. A row is
        // enabled when both stock management and its own box are ticked, and the boxes kept their
        // ticks.
        w.Click(IDC_PRODUCT_EDIT_STOCK_MANAGED);
        EXPECT_EQ(enabled(w, {IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT,
                              IDC_PRODUCT_EDIT_POPUP_URL, IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT}),
                  std::vector<bool>(5, true));
        w.Click(IDCANCEL);
    });
}

// A product with every stock, notice and pop-up value filled in. Each call builds a new one with
// the same content, so a test can store one and compare the entry with another later.
CProduct StockedProduct()
{
    return TestProduct("S-1")
        .Name(Sjis("急須"))
        .Price("3000")
        .Category(Sjis("茶器"))
        .Tax("150")
        .Rate("5")
        .Expoint("40")
        .Memo(Sjis("常滑焼\r\n容量 300ml"))
        .StockManaged(1)
        .Stock("10")
        .StockRep(1)
        .StockRepCount("2")
        .StockRepComment(Sjis("残りわずか"))
        .Popup(1)
        .PopupUrl("http://shop.example/soldout.html")
        .PopupWidth("300")
        .PopupHeight("200");
}

TEST_F(ProductEditTest, ChangedProductOpensWithItsValues)
{
    app.m_pCatalogue->AddTail(StockedProduct());
    Run(1, [](CMemoryDialog& w) {
        // The expected texts are UTF-8 and are compared through TextUtf8, whereas the product
        // holds Shift_JIS. The line break in the memo must arrive as \r\n.
        const std::map<int, std::string> shown = {{IDC_PRODUCT_EDIT_ID, "S-1"},
                                                  {IDC_PRODUCT_EDIT_NAME, "急須"},
                                                  {IDC_PRODUCT_EDIT_PRICE, "3000"},
                                                  {IDC_PRODUCT_EDIT_TAX, "150"},
                                                  {IDC_PRODUCT_EDIT_RATE, "5"},
                                                  {IDC_PRODUCT_EDIT_EXPOINT, "40"},
                                                  {IDC_PRODUCT_EDIT_MEMO, "常滑焼\r\n容量 300ml"},
                                                  {IDC_PRODUCT_EDIT_CATEGORY, "茶器"},
                                                  {IDC_PRODUCT_EDIT_STOCK, "10"},
                                                  {IDC_PRODUCT_EDIT_STOCK_REP_COUNT, "2"},
                                                  {IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, "残りわずか"},
                                                  {IDC_PRODUCT_EDIT_POPUP_URL, "http://shop.example/soldout.html"},
                                                  {IDC_PRODUCT_EDIT_POPUP_WIDTH, "300"},
                                                  {IDC_PRODUCT_EDIT_POPUP_HEIGHT, "200"}};
        for (const auto& [id, text] : shown)
            EXPECT_EQ(w.TextUtf8(id), text) << id;
        for (int id : {IDC_PRODUCT_EDIT_STOCK_MANAGED, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP})
            EXPECT_EQ(w.Control(id).check, 1) << id;
        // The rows must be enabled from the start, without a click, as all three boxes open
        // ticked.
        for (int id : {IDC_PRODUCT_EDIT_STOCK, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP,
                       IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, IDC_PRODUCT_EDIT_POPUP_URL,
                       IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT})
            EXPECT_TRUE(w.Control(id).enabled) << id;
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(At(1), StockedProduct()); // cancelled: nothing stored
}

TEST_F(ProductEditTest, StockValuesOfAProductWithoutStockManagementShowEmptyAndAreKept)
{
    CProduct p = StockedProduct();
    // The other stock values stay in the record, so there is something that the form could lose.
    p.SetStockManaged(0);
    app.m_pCatalogue->AddTail(p);
    Run(1, [](CMemoryDialog& w) {
        for (int id : {IDC_PRODUCT_EDIT_STOCK, IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT,
                       IDC_PRODUCT_EDIT_POPUP_URL, IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT})
            EXPECT_EQ(w.Control(id).text, "") << id;
        // The notice and pop-up boxes show no tick although the record holds 1 for both. The form
        // does not display what has no effect.
        for (int id : {IDC_PRODUCT_EDIT_STOCK_MANAGED, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP})
            EXPECT_EQ(w.Control(id).check, 0) << id;
        // OK passes with an empty stock field because the stock checks are skipped while the box
        // is clear. Storing must not copy the blank fields over the record.
        w.Click(IDOK);
    });
    CProduct stored = At(1);
    EXPECT_EQ(stored.GetStockManaged(), 0);
    // The qualified name calls the getter of CProduct itself and bypasses any override, so the raw
    // stored value is compared.
    EXPECT_EQ(stored.CProduct::GetStock(), "10");
    EXPECT_EQ(stored.GetStockRep(), 1);
    EXPECT_EQ(stored.GetStockRepCount(), "2");
    EXPECT_EQ(stored.GetStockRepComment(), Sjis("残りわずか"));
    EXPECT_EQ(stored.GetPopup(), 1);
    EXPECT_EQ(stored.GetPopupUrl(), "http://shop.example/soldout.html");
    EXPECT_EQ(stored.GetPopupHeight(), "200");
}

// ------------------------------------------------------------ storing

TEST_F(ProductEditTest, NewProductIsAppendedWithItsFlagsAndSaved)
{
    Run(-1, [](CMemoryDialog& w) {
        w.Type(IDC_PRODUCT_EDIT_ID, "N-1");
        w.TypeUtf8(IDC_PRODUCT_EDIT_NAME, "新茶");
        w.Type(IDC_PRODUCT_EDIT_PRICE, "1500");
        w.Type(IDC_PRODUCT_EDIT_TAX, "75");
        w.TypeUtf8(IDC_PRODUCT_EDIT_MEMO, "八十八夜\r\n摘み");
        w.Type(IDC_PRODUCT_EDIT_IMAGE, "/pictures/tea.jpg");
        w.TypeUtf8(IDC_PRODUCT_EDIT_CATEGORY, "日本茶");
        w.Click(IDOK);
    });
    // ASSERT, as the new entry at position 1 is read next.
    ASSERT_EQ(app.m_pCatalogue->GetCount(), 2);
    CProduct expected = MakeProduct("N-1", "新茶", "1500", "日本茶");
    expected.SetTax("75");
    expected.SetMemo(Sjis("八十八夜\r\n摘み"));
    expected.SetImage("/pictures/tea.jpg");
    // The two flags a new product gets: the server does not have it yet, and it was added in this
    // run.
    expected.SetServerUpToDate(0);
    expected.SetAddedThisRun(1);
    EXPECT_EQ(At(1), expected); // stock and pop-up fields at a new product's values
    // Read from the saved catalogue and not from the list in memory, so this shows that OK also
    // saves.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"A-1", "N-1"}));
    // Leaving the image field looked for the picture; OK does not.
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"/pictures/tea.jpgがありません"}));
}

TEST_F(ProductEditTest, ChangedProductReplacesItsEntryKeepingItsPageSelection)
{
    app.m_pCatalogue->AddTail(MakeProduct("B-2", "みかん", "80"));
    CProduct first = At(0);
    // Both flags are set beforehand to tell apart what a change keeps and what it resets: the page
    // selection stays at 1, the added flag goes back to 0.
    first.SetSelectedForPage(1);
    first.SetAddedThisRun(1);
    app.m_pCatalogue->SetAt(0, first);
    Run(0, [](CMemoryDialog& w) {
        // The leading blank makes the price invalid. OK leaves the form open, Cancel ends it, and
        // the old price of 100 is still in place for the second run.
        w.Type(IDC_PRODUCT_EDIT_PRICE, " 120");
        w.Click(IDOK);
        w.Click(IDCANCEL);
    });
    EXPECT_FALSE(messages.Messages().empty()); // " 120" is no number
    // Forgets the message of the failed attempt before the run that is meant to succeed.
    messages.Clear();
    Run(0, [](CMemoryDialog& w) {
        w.Type(IDC_PRODUCT_EDIT_PRICE, "120");
        w.Click(IDOK);
    });
    CProduct changed = At(0);
    EXPECT_EQ(changed.GetPrice(), "120");
    EXPECT_EQ(changed.GetSelectedForPage(), 1);
    // Changing a product marks its pages as out of date. The flag is cleared elsewhere, when the
    // page update run writes a page with this product.
    EXPECT_EQ(changed.GetPageUpdatePending(), 1);
    EXPECT_EQ(changed.GetAddedThisRun(), 0);
    EXPECT_EQ(changed.GetServerUpToDate(), 0);
    EXPECT_EQ(At(1).GetId(), "B-2");
    // The saved catalogue has the new price as well, not just the list in memory.
    EXPECT_EQ(StoredCatalogue()->GetAt(0).GetPrice(), "120");
}

TEST_F(ProductEditTest, ClearedNoticeAndPopupBoxesStoreTheirRules)
{
    app.m_pCatalogue->AddTail(StockedProduct());
    Run(1, [](CMemoryDialog& w) {
        // Typed while the notice box is still ticked, since clearing it disables the comment
        // field.
        w.Type(IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, "memo");
        w.Click(IDC_PRODUCT_EDIT_STOCK_REP);
        w.Click(IDC_PRODUCT_EDIT_POPUP);
        // Passes although both boxes are clear: stock management is still on, and its one required
        // value, the stock of 10, is filled in.
        w.Click(IDOK);
    });
    CProduct stored = At(1);
    EXPECT_EQ(stored.GetStockManaged(), 1);
    EXPECT_EQ(stored.GetStockRep(), 0);
    // The values are treated differently. Clearing the notice box empties the level, but the
    // notice comment, the pop-up address and the pop-up width are kept.
    EXPECT_EQ(stored.GetStockRepCount(), "");
    EXPECT_EQ(stored.GetStockRepComment(), "memo"); // taken whether 1037 is ticked or not
    EXPECT_EQ(stored.GetPopup(), 0);
    EXPECT_EQ(stored.GetPopupUrl(), "http://shop.example/soldout.html");
    EXPECT_EQ(stored.GetPopupWidth(), "300");
}

TEST_F(ProductEditTest, NameIsStoredWithItsBlanks)
{
    Run(-1, [](CMemoryDialog& w) {
        w.Type(IDC_PRODUCT_EDIT_ID, "N-1");
        w.Type(IDC_PRODUCT_EDIT_NAME, " name ");
        w.Type(IDC_PRODUCT_EDIT_PRICE, "100");
        w.Click(IDOK);
    });
    // Blanks around a name are part of it and are not trimmed. In the number and in the price a
    // blank is an error instead.
    EXPECT_EQ(At(1).GetName(), " name ");
}

// ------------------------------------------------------------ picture

class ProductPictureTest : public ProductEditTest {
protected:
    // Two pictures of different size and colour, so that the bytes drawn tell which of them is in
    // the preview.
    ProductPictureTest()
    {
        folder.Write("red.bmp", OneColourBmp(40, 20, 255, 0, 0));
        folder.Write("blue.bmp", OneColourBmp(10, 10, 0, 0, 255));
    }

    static const DrawList& Preview(CMemoryDialog& w) { return w.Drawing(IDC_PRODUCT_EDIT_PREVIEW); }

    // Returns the bytes of the picture in the preview, or an empty string unless there is exactly
    // one operation and it carries an image. A missing or doubled drawing thus fails the
    // comparison with the file instead of crashing the test.
    static std::string DrawnBytes(CMemoryDialog& w)
    {
        const DrawList& ops = Preview(w);
        return ops.size() == 1 && ops[0].imageBytes ? *ops[0].imageBytes : std::string();
    }
};

TEST_F(ProductPictureTest, OpenFileDialogOffersThePictureTypesAndLoadsTheChoice)
{
    // The answers serve the two clicks in turn: the first dialog is cancelled, the second returns
    // red.bmp.
    peer.AnswerOpenFile(std::nullopt);
    peer.AnswerOpenFile(folder.File("red.bmp"));
    Run(-1, [&](CMemoryDialog& w) {
        w.Click(IDC_PRODUCT_EDIT_OPEN_IMAGE);
        // A cancelled file dialog changes neither the field nor the preview, and no message
        // appears.
        EXPECT_EQ(w.Control(IDC_PRODUCT_EDIT_IMAGE).text, "");
        EXPECT_TRUE(Preview(w).empty());
        w.Click(IDC_PRODUCT_EDIT_OPEN_IMAGE);
        EXPECT_EQ(w.Control(IDC_PRODUCT_EDIT_IMAGE).text, folder.File("red.bmp"));
        // ASSERT leaves the script only, not the whole test. It guards the index in the lines that
        // follow.
        ASSERT_EQ(Preview(w).size(), 1u);
        EXPECT_EQ(Preview(w)[0].kind, DrawOp::image);
        const Rect frame = w.Control(IDC_PRODUCT_EDIT_PREVIEW).rect;
        // The drawing uses the preview's own coordinates. The frame's position in the form drops
        // out, and the picture starts at 0,0 with the frame's width and height.
        EXPECT_EQ(Preview(w)[0].where, (Rect{0, 0, frame.Width(), frame.Height()})); // stretched over the frame
        EXPECT_EQ(DrawnBytes(w), folder.Read("red.bmp"));
        w.Click(IDCANCEL);
    });
    ASSERT_EQ(peer.OpenFileRequests().size(), 2u);
    const OpenFileRequest& request = peer.OpenFileRequests()[0];
    // The filter is a chain of label and pattern pairs separated by "|", with one more "|" at the
    // end. The first pair covers all the picture types together, the last one any file.
    EXPECT_EQ(sjis::ToUtf8(request.filter),
              "画像データ|*.bmp;*.jpeg;*.jpg;*.gif;*.png|ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|JPEG(*.jpeg,*.jpg)|*.jpeg;*.jpg|"
              "GIF(*.gif)|*.gif|PNG(*.png)|*.png|全てのﾌｧｲﾙ(*.*)|*.*|");
    EXPECT_EQ(request.defaultExt, "");
    EXPECT_EQ(request.initialName, "");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ProductPictureTest, LeavingTheImageFieldReloadsThePreview)
{
    Run(-1, [&](CMemoryDialog& w) {
        w.Type(IDC_PRODUCT_EDIT_IMAGE, folder.File("red.bmp"));
        // Moving the focus away is what loads the picture, so each change of the path below is
        // followed by such a step.
        w.FocusTo(IDC_PRODUCT_EDIT_CATEGORY);
        EXPECT_EQ(DrawnBytes(w), folder.Read("red.bmp"));
        w.Type(IDC_PRODUCT_EDIT_IMAGE, folder.File("blue.bmp"));
        w.FocusTo(IDC_PRODUCT_EDIT_CATEGORY);
        EXPECT_EQ(DrawnBytes(w), folder.Read("blue.bmp"));
        // Emptied: the last preview stays.
        w.Type(IDC_PRODUCT_EDIT_IMAGE, "");
        w.FocusTo(IDC_PRODUCT_EDIT_CATEGORY);
        EXPECT_EQ(DrawnBytes(w), folder.Read("blue.bmp"));
        // A path that is not there: the message, and an empty preview.
        w.Type(IDC_PRODUCT_EDIT_IMAGE, folder.File("none.jpg"));
        w.FocusTo(IDC_PRODUCT_EDIT_CATEGORY);
        EXPECT_TRUE(Preview(w).empty());
        w.Click(IDCANCEL);
    });
    // One message for four changes of the field: two good pictures and the emptied field say
    // nothing.
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, folder.File("none.jpg") + Sjis("がありません"));
}

TEST_F(ProductPictureTest, ChangedProductWithAMissingPictureSaysSoWhileOpening)
{
    CProduct p = MakeProduct("P-1", "p", "1");
    p.SetImage(folder.File("gone.png"));
    app.m_pCatalogue->AddTail(p);
    Run(1, [&](CMemoryDialog& w) {
        // The message is already there when the script begins, so the picture is looked for while
        // the form opens and not when it is painted.
        EXPECT_EQ(messages.Messages().size(), 1u);
        // The script has done nothing yet that would draw the preview, so it asks for the painting
        // before looking at the result.
        w.Paint();
        EXPECT_TRUE(Preview(w).empty());
        w.Click(IDOK); // the preview never blocks OK
        EXPECT_TRUE(w.Ended());
    });
    EXPECT_EQ(messages.Messages()[0].text, folder.File("gone.png") + Sjis("がありません"));
}

TEST_F(ProductPictureTest, ChangedProductShowsItsPicture)
{
    CProduct p = MakeProduct("P-1", "p", "1");
    p.SetImage(folder.File("red.bmp"));
    app.m_pCatalogue->AddTail(p);
    Run(1, [&](CMemoryDialog& w) {
        w.Paint();
        // The picture is there without a visit to the image field: opening the form for an
        // existing product loads it.
        EXPECT_EQ(DrawnBytes(w), folder.Read("red.bmp"));
        w.Click(IDCANCEL);
    });
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace
