// Loading the catalogue, and the import from the stand-in cart server over
// real TLS on loopback, with its log lines in the log window and plugin.log.

#include "app/cart_sign_in.h"
#include "app/catalogue_fixture.h"
#include "platform/profile.h"
#include "server/http_post.h"
#include "server/server_message.h"
#include "server/trust_cart_server.h"
#include "support/test_platform.h"

#include <cstdlib>
#include <regex>

namespace {

// Drives the app's LoadCatalogue against a temporary product file and, for the import, a local
// server, then compares the catalogue in memory, the imported flag, the message boxes and the log.
// A test lays down the product file or leaves it out, signs the shop in with UseServer, may fill
// the server with ServerHolds, and only then loads, because the load reads all of this. The flag
// ends at 1 after a completed import and also when the server cannot be reached; a refusal, an
// unreadable reply or a cancelled question leaves it at 0.
const char* const kMissingFile = "商品情報ファイルが見つかりません。新規に作成します。";

class CatalogueLoadTest : public CatalogueTest {
protected:
    // Loopback addresses bypass any proxy set on the machine, so requests reach the local server
    // directly. The last setting, 1, is what makes the load offer the import; a test that stores 0
    // there gets no question.
    CatalogueLoadTest()
    {
        SetEnvironment("no_proxy", "127.0.0.1,localhost");
        StoreSettings("0", 0, 1);
    }
    // The HTTP settings outlive a single test, so they go back to their defaults here and the next
    // test does not inherit this one's.
    ~CatalogueLoadTest() override { SetHttpPostSettingsForTesting(HttpPostSettings()); }

    // The shop's account on `server`, at the endpoint of `account`'s service.
    void UseServer(const CartServerProcess& server, const std::string& account = "0")
    {
        // The sign-in also sets the password on the app's settings object, which therefore exists
        // from here on. A profile value written later needs that object to be dropped first.
        TrustCartServer(server);
        SignInToCartServer(app, account, "secret", server.Url());
    }

    // What the server holds, as an upload from another computer left it.
    void ServerHolds(const CartServerProcess& server, std::initializer_list<CProduct> products)
    {
        // Call UseServer first: the upload request is built from the app's account and password,
        // and the post needs the server to be trusted already.
        CProductList list;
        for (const CProduct& p : products)
            list.AddTail(p);
        CServerMessage message;
        std::string error;
        const std::string reply = HttpPost(server.Url(), message.BuildUploadRequest(list, app), error);
        // ParseUploadResult gives something only when the upload was refused or unreadable. A
        // failed ASSERT leaves just this helper, so the test itself runs on with a server that was
        // not filled.
        ASSERT_FALSE(CServerMessage::ParseUploadResult(reply)) << reply << error;
    }

    // The log's messages without their time stamps, as UTF-8.
    static std::string WithoutStamps(const std::string& sjisLog)
    {
        // Matches for example "2024/01/02 03:04:05 : ". The pattern can run on the Shift-JIS bytes
        // before conversion because digits, slash, colon and space lie below 0x40, where no second
        // byte of a character falls.
        static const std::regex stamp("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} : ");
        return sjis::ToUtf8(std::regex_replace(sjisLog, stamp, ""));
    }
    std::string WindowLog() const
    {
        // A log window that was never opened reads as empty text; a test that must tell the two
        // apart looks for the window itself.
        const CMemoryDialog* log = peer.FindWindow(IDD_LOG);
        return log ? WithoutStamps(log->Control(IDC_LOG_TEXT).text) : std::string();
    }
    std::string FileLog() const { return WithoutStamps(folder.Read("plugin.log")); }

    // The same lines as the window shows them (CR LF) and as the file keeps them (LF).
    void ExpectLog(const std::vector<std::string>& utf8Lines)
    {
        std::string window, file;
        // A line end is added to every entry, even one that brings its own. kDone thus ends in CR
        // LF CR LF in the window, which shows as an empty line, and in CR LF LF in the file.
        for (const std::string& line : utf8Lines) {
            window += line + "\r\n";
            file += line + "\n";
        }
        EXPECT_EQ(WindowLog(), window);
        EXPECT_EQ(FileLog(), file);
    }

    // Reads the catalogue in memory, where StoredIds reads the file; call it only after a load,
    // since it follows the pointer unchecked.
    std::vector<std::string> CatalogueIds() const
    {
        std::vector<std::string> ids;
        for (int i = 0; i < app.m_pCatalogue->GetCount(); ++i)
            ids.push_back(app.m_pCatalogue->GetAt(i).GetId());
        return ids;
    }
};

// The trailing CR LF belongs to the message itself and comes on top of the line end the log adds.
const char* const kDone = "商品情報の取り込みが完了しました。\r\n";
// After a failed exchange, and its reason: never the completion line.
const char* const kFailed = "商品情報の取り込みに失敗しました。\r\n";
const char* const kCloseHint = "「OK」をクリックして画面を閉じてください。\r\n";

// Three cases in one load: A-1 is only in the file and stays as it was, B-2 is on both sides and
// is overwritten in place, C-3 is only on the server and goes to the end. No answer is queued for
// the question, and the import goes ahead.
TEST_F(CatalogueLoadTest, ImportReplacesByNumberKeepingMemoAndPictureAndAppendsTheRest)
{
    StoreCatalogueFile({WithMemoAndImage(MakeProduct("A-1", "煎茶", "1000"), "一番茶", "/pictures/a.jpg"),
                        WithMemoAndImage(MakeProduct("B-2", "ほうじ茶", "800"), "焙煎", "/pictures/b.jpg")});
    CartServerProcess server;
    UseServer(server);
    CProduct serverB = MakeProduct("B-2", "ほうじ茶 徳用", "750", "日本茶");
    // The stock fields differ from those of the local B-2, so the comparison below shows that they
    // come over with the name and price.
    serverB.SetStockManaged(1);
    serverB.SetStock("30");
    serverB.SetStockRep(1);
    serverB.SetStockRepCount("5");
    serverB.SetStockRepComment(Sjis("補充"));
    const CProduct serverC = MakeProduct("C-3", "玄米茶", "600");
    ServerHolds(server, {serverB, serverC});

    app.LoadCatalogue(CatalogueLoad::offeringImport);

    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kImportQuestion}));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::okCancel);
    ASSERT_EQ(CatalogueIds(), (std::vector<std::string>{"A-1", "B-2", "C-3"}));
    EXPECT_EQ(app.m_pCatalogue->GetAt(0),
              WithMemoAndImage(MakeProduct("A-1", "煎茶", "1000"), "一番茶", "/pictures/a.jpg"));
    // Memo and picture are the local ones; everything else is the server's.
    EXPECT_EQ(app.m_pCatalogue->GetAt(1), WithMemoAndImage(serverB, "焙煎", "/pictures/b.jpg"));
    EXPECT_EQ(app.m_pCatalogue->GetAt(2), serverC);
    EXPECT_EQ(app.m_bCatalogueImported, 1);
    ExpectLog({"商品情報の取り込みを開始します。", "B-2を更新しました。", "C-3を更新しました。", kDone, kCloseHint});
    // The merged catalogue is the product file now.
    const auto stored = StoredCatalogue();
    ASSERT_EQ(stored->GetCount(), 3);
    EXPECT_EQ(stored->GetAt(1), app.m_pCatalogue->GetAt(1));
    // One download went to the server after the upload that filled it.
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(server.Requests()[1].find("<download-request>"), std::string::npos);
}

// An empty reply is a success: no update line between start and completion, and the local product
// is not removed for being absent from the server.
TEST_F(CatalogueLoadTest, ServerWithoutProductsAddsNothingButCountsAsImported)
{
    StoreCatalogueFile({MakeProduct("A-1", "a", "1")});
    CartServerProcess server;
    UseServer(server);
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"A-1"}));
    EXPECT_EQ(app.m_bCatalogueImported, 1);
    ExpectLog({"商品情報の取り込みを開始します。", kDone, kCloseHint});
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"A-1"}));
}

TEST_F(CatalogueLoadTest, RefusedReplyIsLoggedWithItsCodeAndLeavesTheFlag)
{
    StoreCatalogueFile({MakeProduct("A-1", "a", "1")});
    CartServerProcess server;
    UseServer(server);
    // Replaces the good password UseServer has just set, so the server answers with a refusal
    // rather than the connection failing.
    app.GetSettings()->SetPassword("wrong");
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"A-1"}));
    EXPECT_EQ(app.m_bCatalogueImported, 0);
    ExpectLog({"商品情報の取り込みを開始します。", "1:ユーザIDまたはパスワードが違います", kFailed, kCloseHint});
}

TEST_F(CatalogueLoadTest, ReplyThatIsNoMessageIsAFormatError)
{
    CartServerOptions options;
    // The server sends this body in place of a real reply, so the exchange succeeds and only the
    // parsing fails.
    options.body = "<html>maintenance</html>";
    CartServerProcess server(options);
    UseServer(server);
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    EXPECT_EQ(app.m_bCatalogueImported, 0);
    ExpectLog(
        {"商品情報の取り込みを開始します。", "PLUGIN-ERROR:XMLのフォーマットが間違っています", kFailed, kCloseHint});
}

TEST_F(CatalogueLoadTest, UnreachableServerIsLoggedAndCountsAsImported)
{
    StoreCatalogueFile({MakeProduct("A-1", "a", "1")});
    CartServerProcess server;
    UseServer(server);
    // UseServer has already created the settings object with the working address. Deleting it and
    // clearing the pointer makes GetSettings build a new one from the changed profile; the
    // password was held in the old object and must be set again.
    WriteProfileString("Server", "TesseraURL",
                       "https://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/upload.cgi");
    delete app.m_pSettings;
    app.m_pSettings = nullptr;
    app.GetSettings()->SetPassword("secret");
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    // Unlike a refusal, a failed connection sets the flag, although the log reports a failure.
    EXPECT_EQ(app.m_bCatalogueImported, 1);
    EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"A-1"}));
    const std::string log = WindowLog();
    EXPECT_EQ(log.rfind("商品情報の取り込みを開始します。\r\n", 0), 0u);
    EXPECT_EQ(log.find("サーバーに商品情報はありません。"), std::string::npos); // the transport's own words instead
    // In Japanese, naming where the program tried to go.
    EXPECT_NE(log.find("サーバー 127.0.0.1（ポート "), std::string::npos) << log;
    EXPECT_NE(log.find("）に接続できませんでした。"), std::string::npos) << log;
    // The extra CR LF is the log's own line end after the one inside kFailed.
    EXPECT_NE(log.find(std::string(kFailed) + "\r\n" + kCloseHint), std::string::npos) << log;
    EXPECT_EQ(log.find(kDone), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6); // start, error, two closing lines with their empty ones
}

// With account "1" the Tessera address points at a port where nobody listens, so P-1 can arrive
// only through the Pallas one. There is no product file, so it cannot come from there either.
TEST_F(CatalogueLoadTest, PallasAccountUsesThePallasEndpoint)
{
    CartServerProcess server;
    UseServer(server, "1");
    ServerHolds(server, {MakeProduct("P-1", "p", "1")});
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"P-1"}));
}

TEST_F(CatalogueLoadTest, CancelledImportLeavesTheFileCatalogueAndRewritesIt)
{
    StoreCatalogueFile({MakeProduct("A-1", "a", " 1 ")});
    // Without this the question would be taken as agreed and the import would start.
    messages.AnswerNext(MessageAnswer::cancel);
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"A-1"}));
    EXPECT_EQ(app.m_bCatalogueImported, 0);
    EXPECT_EQ(peer.FindWindow(IDD_LOG), nullptr); // nothing to log
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kImportQuestion}));
}

TEST_F(CatalogueLoadTest, WithoutProductManagementNothingIsOffered)
{
    // Overrides the constructor's settings before the load; only the last value differs, 0 for 1.
    StoreSettings("0", 0, 0);
    StoreCatalogueFile({MakeProduct("A-1", "a", "1")});
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"A-1"}));
}

TEST_F(CatalogueLoadTest, MissingFileIsAnnouncedInModeOneThenTheImportIsOffered)
{
    // Answers are used up in the order they are queued: the first closes the notice about the
    // missing file, the second declines the import.
    messages.AnswerNext(MessageAnswer::ok);
    messages.AnswerNext(MessageAnswer::cancel);
    app.LoadCatalogue(CatalogueLoad::offeringImport);
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kMissingFile, kImportQuestion}));
    EXPECT_EQ(app.m_pCatalogue->GetCount(), 0);
    EXPECT_EQ(folder.Read("product.dat"), "");
}

TEST_F(CatalogueLoadTest, ModeZeroIsSilentAndCreatesAnEmptyFile)
{
    // The constructor's settings would allow an import and the file is missing, yet the silent
    // mode raises neither message.
    app.LoadCatalogue(CatalogueLoad::silent);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_NE(app.m_pCatalogue, nullptr);
    EXPECT_EQ(app.m_pCatalogue->GetCount(), 0);
    EXPECT_EQ(folder.Read("product.dat"), "");
}

TEST_F(CatalogueLoadTest, ReloadDropsChangesMadeOnlyInMemoryAndTheirFlags)
{
    StoreCatalogueFile({MakeProduct("A-1", "a", "1")});
    app.LoadCatalogue(CatalogueLoad::silent);
    // The edit is made on a copy and put back with SetAt, which touches memory only. The second
    // load therefore finds the original product in the file.
    CProduct changed = app.m_pCatalogue->GetAt(0);
    changed.SetName("changed");
    changed.SetPageUpdatePending(1);
    changed.SetServerUpToDate(0);
    app.m_pCatalogue->SetAt(0, changed);
    app.LoadCatalogue(CatalogueLoad::silent);
    EXPECT_EQ(app.m_pCatalogue->GetAt(0), MakeProduct("A-1", "a", "1"));
}

} // namespace
