// The product management update against the stand-in cart server over TLS:
// what reaches the server, what the log window and plugin.log say, and which
// replies let the catalogue count as stored on the server; and a second
// program folder importing what the upload left there.

#include "app/cart_sign_in.h"
#include "app/catalogue_fixture.h"
#include "app/product_management_update.h"
#include "app/run_log.h"
#include "app/shell_fixture.h"
#include "cart_server_process.h"
#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "resources/resource_ids.h"
#include "server/http_post.h"
#include "server/trust_cart_server.h"
#include "support/test_platform.h"
#include "text/encoding.h"
#include "ui/dialog.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The product list dialog as far as the run needs it: button 1010.
class OwnerDlg : public CDialog {
public:
    OwnerDlg() : CDialog(IDD_PRODUCT_LIST)
    {
        On(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE, Notify::click, &OwnerDlg::OnProductManagementUpdate);
    }

private:
    void OnProductManagementUpdate() { RunProductManagementUpdate(*this); }
};

const char* const kQuestion =
    "サーバーのセットアップページに登録されている商品管理の商品情報を、商品リストの情報で在庫情報を含め全"
    "て上書きします。よければ、インターネットに接続して、登録の商品管理情報を更新します。ダイアルアップ接続"
    "などでインターネット接続する場合はここで接続してください。";

std::string Start()
{
    return Sjis("商品情報のアップロードを開始します。");
}

std::string Completed()
{
    return Sjis("商品情報のアップロードが完了しました。") + "\r\n";
}

// After a failed exchange, and its reason: never the completion line.
std::string Failed()
{
    return Sjis("商品情報のアップロードに失敗しました。") + "\r\n";
}

std::string ClickOk()
{
    return Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n";
}

CartServerOptions Answering(int status, const std::string& body)
{
    CartServerOptions options;
    options.status = status;
    options.body = body;
    return options;
}

const std::string kXml = "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n";

class ProductManagementUpdateTest : public ShellTest {
protected:
    ProductManagementUpdateTest() { SetEnvironment("no_proxy", "127.0.0.1,localhost"); }
    ~ProductManagementUpdateTest() override { SetHttpPostSettingsForTesting(HttpPostSettings()); }

    void SetUp() override
    {
        app.m_pCatalogue = new CProductList;
        CProduct tea;
        tea.SetId("T-1");
        tea.SetName(Sjis("煎茶 <特選> & 新茶"));
        tea.SetPrice("1500");
        tea.SetCategory(Sjis("お茶"));
        tea.SetRate("5");
        Add(tea);
        CProduct mug;
        mug.SetId("M-2");
        mug.SetName(Sjis("湯呑み"));
        mug.SetPrice("800");
        mug.SetTax("40");
        mug.SetStockManaged(1);
        mug.SetStock("12");
        mug.SetStockRep(1);
        mug.SetStockRepCount("3");
        mug.SetStockRepComment(Sjis("残りわずか"));
        mug.SetPopup(1);
        mug.SetPopupUrl("http://shop.example/mug.html");
        mug.SetPopupWidth("320");
        mug.SetPopupHeight("240");
        Add(mug);
    }

    void Add(CProduct product)
    {
        product.SetServerUpToDate(0);
        app.m_pCatalogue->AddTail(product);
    }

    void SignIn(const std::string& account, const std::string& password, const std::string& url)
    {
        SignInToCartServer(app, account, password, url);
    }

    void Trust(const CartServerProcess& server, long stallSeconds = 10) { TrustCartServer(server, stallSeconds); }

    // Presses 1010 in the product list and answers the question.
    void Run(MessageAnswer answer = MessageAnswer::ok)
    {
        messages.AnswerNext(answer);
        peer.ExpectModal(IDD_PRODUCT_LIST, [](CMemoryDialog& owner) {
            owner.Click(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE);
            owner.CloseBox();
        });
        OwnerDlg owner;
        owner.DoModal();
    }

    // The log window and plugin.log hold the same messages.
    void ExpectLog(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(WindowMessages(peer), expected);
        EXPECT_EQ(LogMessages(folder.Read("plugin.log"), "\n"), expected);
    }

    void ExpectMarked(int upToDate)
    {
        for (int i = 0; i < app.m_pCatalogue->GetCount(); ++i)
            EXPECT_EQ(app.m_pCatalogue->Peek(i).GetServerUpToDate(), upToDate) << i;
    }

    // The run then asks once, and nothing else comes up.
    void ExpectOnlyTheQuestion() { EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kQuestion})); }
};

// Each field of the product by name, as the product's own getters give it,
// so that a difference names the field.
std::vector<std::pair<const char*, std::string>> Fields(CProduct p)
{
    return {{"id", p.GetId()},
            {"name", p.GetName()},
            {"price", p.GetPrice()},
            {"tax", p.GetTax()},
            {"category", p.GetCategory()},
            {"rate", p.GetRate()},
            {"expoint", p.GetExpoint()},
            {"stockManaged", std::to_string(p.GetStockManaged())},
            {"stock", p.GetStock()},
            {"stockRep", std::to_string(p.GetStockRep())},
            {"stockRepCount", p.GetStockRepCount()},
            {"stockRepComment", p.GetStockRepComment()},
            {"popup", std::to_string(p.GetPopup())},
            {"popupUrl", p.GetPopupUrl()},
            {"popupWidth", p.GetPopupWidth()},
            {"popupHeight", p.GetPopupHeight()},
            {"memo", p.GetMemo()},
            {"image", p.GetImage()},
            {"selectedForPage", std::to_string(p.GetSelectedForPage())},
            {"pageUpdatePending", std::to_string(p.GetPageUpdatePending())},
            {"serverUpToDate", std::to_string(p.GetServerUpToDate())},
            {"addedThisRun", std::to_string(p.GetAddedThisRun())}};
}

void ExpectSameCatalogue(const CProductList& actual, const std::vector<CProduct>& expected)
{
    ASSERT_EQ(actual.GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.GetCount(); ++i) {
        const auto got = Fields(actual.GetAt(i));
        const auto want = Fields(expected[static_cast<std::size_t>(i)]);
        for (std::size_t f = 0; f < got.size(); ++f)
            EXPECT_EQ(got[f].second, want[f].second) << "product " << i << ", " << got[f].first;
        // Nothing beside the named fields differs either.
        EXPECT_TRUE(actual.GetAt(i) == expected[static_cast<std::size_t>(i)]) << "product " << i;
    }
}

// A shop's catalogue with what tends to go wrong on the way: double-byte
// names and comments, markup characters, numbers with leading zeros, the
// stock group with and without its pop-up, and memos over two lines.
std::vector<CProduct> ShopCatalogue()
{
    CProduct sencha = MakeProduct("0012", "煎茶 <特選> & 新茶", "01500", "お茶");
    sencha.SetTax("075");
    sencha.SetRate("05");
    sencha.SetExpoint("010");
    sencha.SetStockManaged(1);
    sencha.SetStock("007");
    sencha.SetStockRep(1);
    sencha.SetStockRepCount("03");
    sencha.SetStockRepComment(Sjis("残りわずか"));
    sencha.SetPopup(1);
    sencha.SetPopupUrl("http://shop.example/sencha.html");
    sencha.SetPopupWidth("0320");
    sencha.SetPopupHeight("0240");
    CProduct mug = MakeProduct("M-2", "湯呑み　白磁", "800", "器");
    mug.SetTax("40");
    mug.SetStockManaged(1);
    mug.SetStock("0");
    return {WithMemoAndImage(sencha, "一番茶\n香り高い", "/pictures/sencha.jpg"),
            WithMemoAndImage(mug, "電子レンジ可\n食洗機不可", "/pictures/mug.jpg"),
            MakeProduct("T-3", "急須（常滑焼）", "3200")};
}

TEST_F(ProductManagementUpdateTest, UploadThenImportIntoASecondProgramFolderGivesTheSameCatalogue)
{
    // Program folder A: the shop's product file, loaded as the product list
    // loads it, every product changed since the last upload.
    StoreCatalogueFile(ShopCatalogue());
    app.LoadCatalogue(CatalogueLoad::silent);
    ASSERT_EQ(app.m_pCatalogue->GetCount(), 3);
    for (int i = 0; i < app.m_pCatalogue->GetCount(); ++i) {
        CProduct changed = app.m_pCatalogue->GetAt(i);
        changed.SetServerUpToDate(0);
        app.m_pCatalogue->SetAt(i, changed);
    }
    CartServerProcess server;
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();

    ExpectOnlyTheQuestion();
    ExpectLog({Start(), Completed(), ClickOk()});
    ExpectMarked(1);
    const std::string logA = folder.Read("plugin.log");

    // Program folder B, another computer of the shop: its own profile and a
    // product file of its own, one product of which is also in A.
    TempFolder second;
    StoreSettings("0", 0, 1);
    StoreCatalogueFile({WithMemoAndImage(MakeProduct("M-2", "湯呑み", "700"), "B店のメモ\n二行目", "/b/mug.jpg"),
                        WithMemoAndImage(MakeProduct("X-9", "茶筒", "1200"), "残す", "/b/can.jpg")});
    CPluginApp other;
    SignInToCartServer(other, "0", "secret", server.Url());
    messages.AnswerNext(MessageAnswer::ok);
    other.LoadCatalogue(CatalogueLoad::offeringImport);

    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kQuestion, kImportQuestion}));
    EXPECT_EQ(messages.Messages()[1].buttons, MessageButtons::okCancel);
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_THAT(server.Requests()[1], HasSubstr("<download-request>"));
    EXPECT_EQ(other.m_bCatalogueImported, 1);

    // Everything the exchange carries comes from A. Memo and picture never
    // travel: B keeps its own for the product it had, the new ones have none.
    // B's product that A does not have stays as it was.
    const CProductList& a = *app.m_pCatalogue;
    const std::vector<CProduct> expected = {
        WithMemoAndImage(a.GetAt(1), "B店のメモ\n二行目", "/b/mug.jpg"),
        WithMemoAndImage(MakeProduct("X-9", "茶筒", "1200"), "残す", "/b/can.jpg"),
        WithMemoAndImage(a.GetAt(0), "", ""),
        WithMemoAndImage(a.GetAt(2), "", ""),
    };
    ExpectSameCatalogue(*other.m_pCatalogue, expected);
    // The import is B's product file now.
    const std::unique_ptr<CProductList> storedB = ReadCatalogueFile(second.File("product.dat"));
    ASSERT_NE(storedB, nullptr);
    ExpectSameCatalogue(*storedB, expected);

    // B's run logs in B's log window and B's plugin.log; A's log is as A's run left it.
    const std::vector<std::string> importLog = {Sjis("商品情報の取り込みを開始します。"),
                                                Sjis("0012を更新しました。"),
                                                Sjis("M-2を更新しました。"),
                                                Sjis("T-3を更新しました。"),
                                                Sjis("商品情報の取り込みが完了しました。\r\n"),
                                                ClickOk()};
    EXPECT_EQ(WindowMessages(peer), importLog);
    EXPECT_EQ(LogMessages(second.Read("plugin.log"), "\n"), importLog);
    EXPECT_EQ(folder.Read("plugin.log"), logA);
}

class ServiceEndpointTest : public ProductManagementUpdateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ServiceEndpointTest, EachServiceIsReachedAtItsOwnEndpoint)
{
    // The other service's endpoint names a port where nothing listens.
    CartServerProcess server;
    Trust(server);
    SignIn(GetParam(), "secret", server.Url());
    Run();
    EXPECT_EQ(server.Requests().size(), 1u);
    ExpectLog({Start(), Completed(), ClickOk()});
    ExpectMarked(1);
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceEndpointTest, ::testing::Values("0", "1"),
                         [](const auto& info) { return std::string(info.param[0] == '0' ? "Tessera" : "Pallas"); });

TEST_F(ProductManagementUpdateTest, RefusedPasswordMarksNothing)
{
    CartServerProcess server;
    Trust(server);
    SignIn("1", "guess", server.Url());
    Run();
    ExpectOnlyTheQuestion();
    ExpectLog({Start(), "1 : " + Sjis("ユーザIDまたはパスワードが違います"), ClickOk()});
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, ServerErrorStatusLogsTheTransportsMessageOnly)
{
    CartServerProcess server(Answering(500, ""));
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();
    ExpectLog({Start(), Sjis("データ送信時にエラーが発生しました。(エラーコード:500)"), Failed(), ClickOk()});
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, EmptyReplyIsNoAnswer)
{
    // "204 No Content": a success status without a body.
    CartServerProcess server(Answering(204, ""));
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();
    ExpectLog({Start(), Sjis("サーバーから応答がありませんでした。"), Failed(), ClickOk()});
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, RefusedItemsAreLoggedOneALineAndMarkNothing)
{
    // The server refuses an item without a product number, by its name.
    CProduct nameless;
    nameless.SetName("kettle");
    nameless.SetPrice("3000");
    Add(nameless);
    CartServerProcess server;
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();
    ExpectLog({Start(), "2 : " + Sjis("登録できない商品があります"), "kettle : E01 : " + Sjis("商品番号がありません"),
               ClickOk()});
    ExpectMarked(0);
}

struct UnsureReply {
    const char* name;
    std::string body;
    const char* line; // UTF-8
};

void PrintTo(const UnsureReply& reply, std::ostream* out)
{
    *out << reply.name;
}

class UnsureReplyTest : public ProductManagementUpdateTest, public ::testing::WithParamInterface<UnsureReply> {};

// Replies with status 200 that do not say the upload was stored.
TEST_P(UnsureReplyTest, IsAFailureThatMarksNothing)
{
    CartServerProcess server(Answering(200, GetParam().body));
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();
    ExpectLog({Start(), Sjis(GetParam().line), ClickOk()});
    ExpectMarked(0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UnsureReplyTest,
    ::testing::Values(
        UnsureReply{
            "TruncatedResultCode", kXml + "<upload-result>\n<result-code>0",
            "サーバーの応答の結果コードを読み取れませんでした。商品管理の情報が更新されたかどうかは分かりません。"},
        UnsureReply{
            "XmlWithoutAResultCode", kXml + "<reply>\n<status>stored</status>\n</reply>\n",
            "サーバーの応答の結果コードを読み取れませんでした。商品管理の情報が更新されたかどうかは分かりません。"},
        UnsureReply{
            "CutInsideTheMarker", kXml + "<upload-res",
            "サーバーの応答の結果コードを読み取れませんでした。商品管理の情報が更新されたかどうかは分かりません。"},
        UnsureReply{
            "BodyFragment", "<body>stored</body>",
            "サーバーの応答の結果コードを読み取れませんでした。商品管理の情報が更新されたかどうかは分かりません。"},
        UnsureReply{
            "Json", "{\"result-code\": 0}",
            "サーバーの応答の結果コードを読み取れませんでした。商品管理の情報が更新されたかどうかは分かりません。"},
        UnsureReply{"HtmlErrorPage",
                    "<!DOCTYPE html>\n<html><head><title>Maintenance</title></head><body>Back soon</body></html>\n",
                    "サーバーから商品管理の応答ではなくWebページが返されました。商品管理の情報が更新されたかどうかは分"
                    "かりません。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductManagementUpdateTest, ResultCodeZeroWithoutTheUploadResultMarkMarksEveryProduct)
{
    CartServerProcess server(Answering(200, kXml + "<reply>\n<result-code>0</result-code>\n</reply>\n"));
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();
    ExpectLog({Start(), Completed(), ClickOk()});
    ExpectMarked(1);
}

TEST_F(ProductManagementUpdateTest, StalledServerEndsAtTheTimeOut)
{
    CartServerOptions options;
    options.slow = true;
    CartServerProcess server(options);
    Trust(server, 1);
    SignIn("0", "secret", server.Url());
    Run();
    const std::vector<std::string> lines = WindowMessages(peer);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], Start());
    // The transport's words for the time-out, naming the server (WinHTTP's
    // add the error's number).
    EXPECT_THAT(lines[1], StartsWith(Sjis("サーバー ") + CartServerProcess::Host() + Sjis("（ポート ") +
                                     std::to_string(server.Port()) + Sjis("）から時間内に応答がありませんでした。")));
    EXPECT_EQ(lines[2], Failed());
    EXPECT_EQ(lines[3], ClickOk());
    EXPECT_EQ(LogMessages(folder.Read("plugin.log"), "\n"), lines);
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, TricklingServerEndsAtTheExchangeLimit)
{
    // Two bytes every half second: never a stall, never done.
    CartServerOptions options =
        Answering(200, kXml + "<upload-result>\n<result-code>0</result-code>\n</upload-result>\n");
    options.trickle = true;
    CartServerProcess server(options);
    HttpPostSettings settings = CartServerTrust(server);
    settings.exchangeLimitSeconds = 2;
    SetHttpPostSettingsForTesting(settings);
    SignIn("0", "secret", server.Url());
    Run();
    ExpectLog({Start(), Sjis("サーバーとの通信が制限時間内に終わりませんでした。(制限時間:2秒)"), Failed(), ClickOk()});
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, ReplyAboveTheSizeLimitMarksNothing)
{
    CartServerProcess server(Answering(200, kXml + "<upload-result>\n<result-code>0</result-code>\n" +
                                                std::string(500, ' ') + "</upload-result>\n"));
    HttpPostSettings settings = CartServerTrust(server);
    settings.maxReplyBytes = 300;
    SetHttpPostSettingsForTesting(settings);
    SignIn("0", "secret", server.Url());
    Run();
    ExpectLog({Start(), Sjis("サーバーからの応答が大きすぎます。(上限:300バイト)"), Failed(), ClickOk()});
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, ZeroByteInsideTheResultCodeIsStillARefusal)
{
    // Cut at the zero byte, as replies once were, the result would have lost
    // its closing tag and every product would have counted as stored.
    std::string body = kXml + "<upload-result>\n<result-code>2";
    body += '\0';
    body += "</result-code>\n<errmsg>" + Sjis("登録できない商品があります") + "</errmsg>\n</upload-result>\n";
    CartServerProcess server(Answering(200, body));
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();
    std::string code = "2";
    code += '\0';
    ExpectLog({Start(), code + " : " + Sjis("登録できない商品があります"), ClickOk()});
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, CancelOnTheQuestionLeavesServerCatalogueAndLogAlone)
{
    CartServerProcess server;
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run(MessageAnswer::cancel);
    ExpectOnlyTheQuestion();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(peer.FindWindow(IDD_LOG), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.File("plugin.log")));
    ExpectMarked(0);
}

TEST_F(ProductManagementUpdateTest, EmptyCatalogueStillSendsTheRequest)
{
    app.m_pCatalogue->RemoveAll();
    CartServerProcess server;
    Trust(server);
    SignIn("0", "secret", server.Url());
    Run();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], HasSubstr("<item-list>\n</item-list>\n"));
    ExpectLog({Start(), Completed(), ClickOk()});
}

TEST_F(ProductManagementUpdateTest, UnknownServiceSelectorStopsBeforeAnythingIsSent)
{
    CartServerProcess server;
    Trust(server);
    SignIn("2", "secret", server.Url());
    Run();
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kQuestion, "ユーザ設定がされておりません"}));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(peer.FindWindow(IDD_LOG), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.File("plugin.log")));
    ExpectMarked(0);
}

} // namespace
