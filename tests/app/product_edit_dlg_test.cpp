// The product entry form on the in-memory peer: the input checks in their
// order, storing (stock and pop-up values kept under a clear 1036), the
// per-run flags, the enabling of the stock rows and the picture preview.

#include "app/catalogue_fixture.h"
#include "app/product_edit_dlg.h"
#include "support/test_pictures.h"

#include <map>

namespace {

class ProductEditTest : public CatalogueTest {
protected:
    ProductEditTest()
    {
        Configure(0);
        app.m_pCatalogue = new CProductList;
        app.m_pCatalogue->AddTail(MakeProduct("A-1", "りんご", "100", "果物"));
    }

    int Run(int index, CMemoryUiPeer::Script script)
    {
        peer.ExpectModal(133, std::move(script));
        CProductEditDlg dlg;
        dlg.m_nIndex = index;
        return dlg.DoModal();
    }

    CProduct At(int position) { return app.m_pCatalogue->GetAt(position); }
};

// ------------------------------------------------------------ input checks

struct EntryCase {
    const char* name;
    std::vector<int> ticks;                      // boxes clicked first, in order
    std::map<int, std::string> fields;           // UTF-8 text typed per field
    const char* message;                         // nothing: every check passes
    int focus;
};

// A new product that passes every check.
const std::map<int, std::string> kValid = {{1026, "N-1"}, {1027, "新茶"}, {1028, "1500"}};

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
    std::map<int, std::string> base = {{1031, "12"},   {1038, "3"},   {1041, "http://shop.example/sold.html"},
                                       {1042, "320"}, {1043, "240"}};
    for (auto& [id, text] : changes)
        base[id] = text;
    return Valid(base);
}

const std::vector<int> kStockOn = {1036};
const std::vector<int> kAllOn = {1036, 1037, 1040};
const char* const kUrlMessage =
    "ポップアップURLには英数字および記号( !\"#$%&'()=~|{`+*}<>?_-^\\@[;:],./ )を入力してください";

class EntryCheckTest : public ProductEditTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCheckTest, FirstFailingCheckShowsItsMessageAndFocusesItsField)
{
    const EntryCase& c = GetParam();
    const int result = Run(-1, [&](CMemoryDialog& w) {
        for (int id : c.ticks)
            w.Click(id);
        for (const auto& [id, text] : c.fields)
            w.TypeUtf8(id, text);
        w.FocusTo(1027);
        w.Click(IDOK);
        if (c.message) {
            EXPECT_FALSE(w.Ended());
            EXPECT_EQ(w.GetFocus(), c.focus);
            w.Click(IDCANCEL);
        } else {
            EXPECT_TRUE(w.Ended());
        }
    });
    if (c.message) {
        EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
        EXPECT_EQ(app.m_pCatalogue->GetCount(), 1);
        EXPECT_EQ(result, IDCANCEL);
    } else {
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(app.m_pCatalogue->GetCount(), 2);
        EXPECT_EQ(result, IDOK);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EntryCheckTest,
    ::testing::Values(
        EntryCase{"EmptyForm", {}, {}, "商品番号を入力してください。", 1026},
        EntryCase{"FaultsAreReportedInOrder", {1036}, {{1026, "N-2"}, {1028, "x"}}, "商品名を入力してください。", 1027},
        EntryCase{"NumberWithABlank", {}, Valid({{1026, "A 1"}}), "商品番号には英数字および記号(.,-_)を入力してください。", 1026},
        EntryCase{"NumberWithALeadingBlank", {}, Valid({{1026, " A1"}}), "商品番号には英数字および記号(.,-_)を入力してください。", 1026},
        EntryCase{"NumberWithAFullWidthLetter", {}, Valid({{1026, "Ａ1"}}), "商品番号には英数字および記号(.,-_)を入力してください。", 1026},
        EntryCase{"NumberInJapanese", {}, Valid({{1026, "商品"}}), "商品番号には英数字および記号(.,-_)を入力してください。", 1026},
        EntryCase{"NumberOfLettersDigitsAndFourSymbols", {}, Valid({{1026, "aZ.9,-_"}}), nullptr, 0},
        EntryCase{"NumberOfAnotherProduct", {}, Valid({{1026, "A-1"}}), "すでに同じ商品番号が存在しています。\n他の商品番号を入力してください。", 1026},
        EntryCase{"NumberDifferingOnlyInCase", {}, Valid({{1026, "a-1"}}), nullptr, 0},
        EntryCase{"EmptyName", {}, Valid({{1027, ""}}), "商品名を入力してください。", 1027},
        EntryCase{"EmptyPrice", {}, Valid({{1028, ""}}), "商品単価を入力してください。", 1028},
        EntryCase{"PriceWithASeparator", {}, Valid({{1028, "1,000"}}), "商品単価には半角数字を入力してください", 1028},
        EntryCase{"NegativePrice", {}, Valid({{1028, "-5"}}), "商品単価には半角数字を入力してください", 1028},
        EntryCase{"PriceWithAPoint", {}, Valid({{1028, "9.5"}}), "商品単価には半角数字を入力してください", 1028},
        EntryCase{"FullWidthDigits", {}, Valid({{1028, "１００"}}), "商品単価には半角数字を入力してください", 1028},
        EntryCase{"TaxNotDigits", {}, Valid({{1029, "5%"}}), "消費税には半角数字を入力してください", 1029},
        EntryCase{"RateNotDigits", {}, Valid({{1030, "a"}}), "ポイント還元率には半角数字を入力してください", 1030},
        EntryCase{"ExchangePointsWithATrailingBlank", {}, Valid({{1062, "1 "}}), "景品交換ポイント数には半角数字を入力してください", 1062},
        EntryCase{"OptionalNumbersFilled", {}, Valid({{1029, "75"}, {1030, "5"}, {1062, "300"}}), nullptr, 0},
        EntryCase{"EmptyStock", kStockOn, Valid({}), "在庫数を入力してください", 1031},
        EntryCase{"StockNotDigits", kStockOn, Valid({{1031, "十"}}), "在庫数には半角数字を入力してください", 1031},
        EntryCase{"StockAlone", kStockOn, Valid({{1031, "0"}}), nullptr, 0},
        EntryCase{"EmptyNoticeLevel", kAllOn, FullStock({{1038, ""}}), "在庫お知らせ通知設定数を入力してください", 1038},
        EntryCase{"NoticeLevelNotDigits", kAllOn, FullStock({{1038, "x"}}), "在庫お知らせ通知設定数には半角数字を入力してください", 1038},
        EntryCase{"EmptyPopupUrl", kAllOn, FullStock({{1041, ""}}), "ポップアップURLを入力してください", 1041},
        EntryCase{"PopupUrlWithABlank", kAllOn, FullStock({{1041, "http://a b"}}), kUrlMessage, 1041},
        EntryCase{"PopupUrlInJapanese", kAllOn, FullStock({{1041, "http://店.example/"}}), kUrlMessage, 1041},
        EntryCase{"PopupUrlOfEverySymbol", kAllOn, FullStock({{1041, "h:/!\"#$%&'()=~|{`+*}<>?_-^\\@[;:],./"}}), nullptr, 0},
        EntryCase{"EmptyPopupWidth", kAllOn, FullStock({{1042, ""}}), "ポップアップ幅を入力してください", 1042},
        EntryCase{"PopupWidthNotDigits", kAllOn, FullStock({{1042, "1e3"}}), "ポップアップ幅には半角数字を入力してください", 1042},
        EntryCase{"EmptyPopupHeight", kAllOn, FullStock({{1043, ""}}), "ポップアップ高さを入力してください", 1043},
        EntryCase{"PopupHeightNotDigits", kAllOn, FullStock({{1043, "-1"}}), "ポップアップ高さには半角数字を入力してください", 1043},
        EntryCase{"NoticeAndPopupOff", kStockOn, Valid({{1031, "5"}}), nullptr, 0},
        EntryCase{"EverythingFilled", kAllOn, FullStock({}), nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductEditTest, KeepingItsOwnNumberPassesButTakingAnothersFails)
{
    app.m_pCatalogue->AddTail(MakeProduct("B-2", "みかん", "80"));
    Run(1, [](CMemoryDialog& w) {
        w.Click(IDOK);
        EXPECT_TRUE(w.Ended());
    });
    Run(1, [](CMemoryDialog& w) {
        w.Type(1026, "A-1");
        w.Click(IDOK);
        EXPECT_FALSE(w.Ended());
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(messages.TextsUtf8(),
              (std::vector<std::string>{"すでに同じ商品番号が存在しています。\n他の商品番号を入力してください。"}));
}

TEST_F(ProductEditTest, TextLimitsAreTheStoredWidths)
{
    Run(-1, [](CMemoryDialog& w) {
        const std::map<int, int> limits = {{1026, 64}, {1027, 128}, {1028, 6}, {1029, 6},  {1031, 4},
                                           {1038, 4},  {1039, 64},  {1041, 128}, {1042, 4}, {1043, 4},
                                           {1030, 2},  {1062, 4}};
        for (const auto& [id, bytes] : limits)
            EXPECT_EQ(w.Control(id).limit, bytes) << id;
        for (int id : {1032, 1033, 1035})
            EXPECT_EQ(w.Control(id).limit, 0) << id;
        w.Click(IDCANCEL);
    });
}

// ------------------------------------------------------------ opening and enabling

TEST_F(ProductEditTest, NewProductOpensEmptyWithTheStockRowsDisabled)
{
    Run(-1, [](CMemoryDialog& w) {
        for (int id : {1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1035, 1038, 1039, 1041, 1042, 1043, 1062})
            EXPECT_EQ(w.Control(id).text, "") << id;
        for (int id : {1036, 1037, 1040})
            EXPECT_EQ(w.Control(id).check, 0) << id;
        EXPECT_TRUE(w.Control(1036).enabled);
        for (int id : {1031, 1037, 1040, 1038, 1039, 1041, 1042, 1043})
            EXPECT_FALSE(w.Control(id).enabled) << id;
        w.Click(IDCANCEL);
    });
}

TEST_F(ProductEditTest, StockBoxesEnableTheirRows)
{
    const auto enabled = [](CMemoryDialog& w, std::initializer_list<int> ids) {
        std::vector<bool> states;
        for (int id : ids)
            states.push_back(w.Control(id).enabled);
        return states;
    };
    Run(-1, [&](CMemoryDialog& w) {
        w.Click(1036);
        EXPECT_EQ(enabled(w, {1031, 1037, 1040, 1038, 1039, 1041}),
                  (std::vector<bool>{true, true, true, false, false, false}));
        w.Click(1037);
        EXPECT_EQ(enabled(w, {1038, 1039, 1041, 1042, 1043}), (std::vector<bool>{true, true, false, false, false}));
        w.Click(1040);
        EXPECT_EQ(enabled(w, {1041, 1042, 1043}), (std::vector<bool>{true, true, true}));
        // Clearing stock management disables everything below it, though the
        // two boxes stay ticked.
        w.Click(1036);
        EXPECT_EQ(enabled(w, {1031, 1037, 1040, 1038, 1039, 1041, 1042, 1043}), std::vector<bool>(8, false));
        EXPECT_EQ(w.Control(1037).check, 1);
        w.Click(1036);
        EXPECT_EQ(enabled(w, {1038, 1039, 1041, 1042, 1043}), std::vector<bool>(5, true));
        w.Click(IDCANCEL);
    });
}

CProduct StockedProduct()
{
    CProduct p = MakeProduct("S-1", "急須", "3000", "茶器");
    p.SetTax("150");
    p.SetRate("5");
    p.SetExpoint("40");
    p.SetMemo(Sjis("常滑焼\r\n容量 300ml"));
    p.SetStockManaged(1);
    p.SetStock("10");
    p.SetStockRep(1);
    p.SetStockRepCount("2");
    p.SetStockRepComment(Sjis("残りわずか"));
    p.SetPopup(1);
    p.SetPopupUrl("http://shop.example/soldout.html");
    p.SetPopupWidth("300");
    p.SetPopupHeight("200");
    return p;
}

TEST_F(ProductEditTest, ChangedProductOpensWithItsValues)
{
    app.m_pCatalogue->AddTail(StockedProduct());
    Run(1, [](CMemoryDialog& w) {
        const std::map<int, std::string> shown = {
            {1026, "S-1"}, {1027, "急須"}, {1028, "3000"}, {1029, "150"}, {1030, "5"}, {1062, "40"},
            {1032, "常滑焼\r\n容量 300ml"}, {1035, "茶器"}, {1031, "10"}, {1038, "2"}, {1039, "残りわずか"},
            {1041, "http://shop.example/soldout.html"}, {1042, "300"}, {1043, "200"}};
        for (const auto& [id, text] : shown)
            EXPECT_EQ(w.TextUtf8(id), text) << id;
        for (int id : {1036, 1037, 1040})
            EXPECT_EQ(w.Control(id).check, 1) << id;
        for (int id : {1031, 1037, 1040, 1038, 1039, 1041, 1042, 1043})
            EXPECT_TRUE(w.Control(id).enabled) << id;
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(At(1), StockedProduct()); // cancelled: nothing stored
}

TEST_F(ProductEditTest, StockValuesOfAProductWithoutStockManagementShowEmptyAndAreKept)
{
    CProduct p = StockedProduct();
    p.SetStockManaged(0);
    app.m_pCatalogue->AddTail(p);
    Run(1, [](CMemoryDialog& w) {
        for (int id : {1031, 1038, 1039, 1041, 1042, 1043})
            EXPECT_EQ(w.Control(id).text, "") << id;
        for (int id : {1036, 1037, 1040})
            EXPECT_EQ(w.Control(id).check, 0) << id;
        w.Click(IDOK);
    });
    CProduct stored = At(1);
    EXPECT_EQ(stored.GetStockManaged(), 0);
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
        w.Type(1026, "N-1");
        w.TypeUtf8(1027, "新茶");
        w.Type(1028, "1500");
        w.Type(1029, "75");
        w.TypeUtf8(1032, "八十八夜\r\n摘み");
        w.Type(1033, "/pictures/tea.jpg");
        w.TypeUtf8(1035, "日本茶");
        w.Click(IDOK);
    });
    ASSERT_EQ(app.m_pCatalogue->GetCount(), 2);
    CProduct expected = MakeProduct("N-1", "新茶", "1500", "日本茶");
    expected.SetTax("75");
    expected.SetMemo(Sjis("八十八夜\r\n摘み"));
    expected.SetImage("/pictures/tea.jpg");
    expected.SetServerUpToDate(0);
    expected.SetAddedThisRun(1);
    EXPECT_EQ(At(1), expected); // stock and pop-up fields at a new product's values
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"A-1", "N-1"}));
    // Leaving the image field looked for the picture; OK does not.
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"/pictures/tea.jpgがありません"}));
}

TEST_F(ProductEditTest, ChangedProductReplacesItsEntryKeepingItsPageSelection)
{
    app.m_pCatalogue->AddTail(MakeProduct("B-2", "みかん", "80"));
    CProduct first = At(0);
    first.SetSelectedForPage(1);
    first.SetAddedThisRun(1);
    app.m_pCatalogue->SetAt(0, first);
    Run(0, [](CMemoryDialog& w) {
        w.Type(1028, " 120");
        w.Click(IDOK);
        w.Click(IDCANCEL);
    });
    EXPECT_FALSE(messages.Messages().empty()); // " 120" is no number
    messages.Clear();
    Run(0, [](CMemoryDialog& w) {
        w.Type(1028, "120");
        w.Click(IDOK);
    });
    CProduct changed = At(0);
    EXPECT_EQ(changed.GetPrice(), "120");
    EXPECT_EQ(changed.GetSelectedForPage(), 1);
    EXPECT_EQ(changed.GetPageUpdatePending(), 1);
    EXPECT_EQ(changed.GetAddedThisRun(), 0);
    EXPECT_EQ(changed.GetServerUpToDate(), 0);
    EXPECT_EQ(At(1).GetId(), "B-2");
    EXPECT_EQ(StoredCatalogue()->GetAt(0).GetPrice(), "120");
}

TEST_F(ProductEditTest, ClearedNoticeAndPopupBoxesStoreTheirRules)
{
    app.m_pCatalogue->AddTail(StockedProduct());
    Run(1, [](CMemoryDialog& w) {
        w.Type(1039, "memo");
        w.Click(1037);
        w.Click(1040);
        w.Click(IDOK);
    });
    CProduct stored = At(1);
    EXPECT_EQ(stored.GetStockManaged(), 1);
    EXPECT_EQ(stored.GetStockRep(), 0);
    EXPECT_EQ(stored.GetStockRepCount(), "");
    EXPECT_EQ(stored.GetStockRepComment(), "memo"); // taken whether 1037 is ticked or not
    EXPECT_EQ(stored.GetPopup(), 0);
    EXPECT_EQ(stored.GetPopupUrl(), "http://shop.example/soldout.html");
    EXPECT_EQ(stored.GetPopupWidth(), "300");
}

TEST_F(ProductEditTest, NameIsStoredWithItsBlanks)
{
    Run(-1, [](CMemoryDialog& w) {
        w.Type(1026, "N-1");
        w.Type(1027, " name ");
        w.Type(1028, "100");
        w.Click(IDOK);
    });
    EXPECT_EQ(At(1).GetName(), " name ");
}

// ------------------------------------------------------------ picture

class ProductPictureTest : public ProductEditTest {
protected:
    ProductPictureTest()
    {
        folder.Write("red.bmp", OneColourBmp(40, 20, {255, 0, 0}));
        folder.Write("blue.bmp", OneColourBmp(10, 10, {0, 0, 255}));
    }

    static const DrawList& Preview(CMemoryDialog& w) { return w.Drawing(1044); }

    static std::string DrawnBytes(CMemoryDialog& w)
    {
        const DrawList& ops = Preview(w);
        return ops.size() == 1 && ops[0].imageBytes ? *ops[0].imageBytes : std::string();
    }
};

TEST_F(ProductPictureTest, OpenFileDialogOffersThePictureTypesAndLoadsTheChoice)
{
    peer.AnswerOpenFile(std::nullopt);
    peer.AnswerOpenFile(folder.File("red.bmp"));
    Run(-1, [&](CMemoryDialog& w) {
        w.Click(1034);
        EXPECT_EQ(w.Control(1033).text, "");
        EXPECT_TRUE(Preview(w).empty());
        w.Click(1034);
        EXPECT_EQ(w.Control(1033).text, folder.File("red.bmp"));
        ASSERT_EQ(Preview(w).size(), 1u);
        EXPECT_EQ(Preview(w)[0].kind, DrawOp::image);
        const Rect frame = w.Control(1044).rect;
        EXPECT_EQ(Preview(w)[0].where, (Rect{0, 0, frame.Width(), frame.Height()})); // stretched over the frame
        EXPECT_EQ(DrawnBytes(w), folder.Read("red.bmp"));
        w.Click(IDCANCEL);
    });
    ASSERT_EQ(peer.OpenFileRequests().size(), 2u);
    const OpenFileRequest& request = peer.OpenFileRequests()[0];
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
        w.Type(1033, folder.File("red.bmp"));
        w.FocusTo(1035);
        EXPECT_EQ(DrawnBytes(w), folder.Read("red.bmp"));
        w.Type(1033, folder.File("blue.bmp"));
        w.FocusTo(1035);
        EXPECT_EQ(DrawnBytes(w), folder.Read("blue.bmp"));
        // Emptied: the last preview stays.
        w.Type(1033, "");
        w.FocusTo(1035);
        EXPECT_EQ(DrawnBytes(w), folder.Read("blue.bmp"));
        // A path that is not there: the message, and an empty preview.
        w.Type(1033, folder.File("none.jpg"));
        w.FocusTo(1035);
        EXPECT_TRUE(Preview(w).empty());
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, folder.File("none.jpg") + Sjis("がありません"));
}

TEST_F(ProductPictureTest, ChangedProductWithAMissingPictureSaysSoWhileOpening)
{
    CProduct p = MakeProduct("P-1", "p", "1");
    p.SetImage(folder.File("gone.png"));
    app.m_pCatalogue->AddTail(p);
    Run(1, [&](CMemoryDialog& w) {
        EXPECT_EQ(messages.Messages().size(), 1u);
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
        EXPECT_EQ(DrawnBytes(w), folder.Read("red.bmp"));
        w.Click(IDCANCEL);
    });
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace
