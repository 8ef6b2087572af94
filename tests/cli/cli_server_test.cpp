// upload and download against the stand-in cart server over TLS: the log
// lines of the windowed runs, the exit codes, and the product file after an
// import.

#include "cli_fixture.h"
#include "cart_server_process.h"
#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "support/log_messages.h"
#include "support/product_builder.h"
#include "support/test_platform.h"
#include "text/encoding.h"

#include <gmock/gmock.h>

#include <cstdlib>

using ::testing::HasSubstr;

namespace {

// Tests start a CartServerProcess, call SignIn with its URL, save a catalogue and then run
// vitrine-cli as a child on the same program folder. Settings and products pass between the two
// processes through that folder's files, so both have to be written before the command runs.
class ServerTest : public CliTest {
protected:
    // Keeps a proxy named in the environment from taking requests meant for the loopback address.
    // It stands in the constructor so that it holds before a test body starts a process.
    ServerTest() { SetEnvironment("no_proxy", "127.0.0.1,localhost"); }

    // A shop that uses the server's product management, at `url`.
    void SignIn(const std::string& url, int stock = 1) const
    {
        CStandaloneRunContext context;
        CPluginSettings* settings = context.GetSettings();
        settings->SetCartService(CartService::tessera);
        settings->SetUserID("shop01");
        settings->SetPassword("secret");
        // 1 turns product management on; with 0 both upload and download are refused before a
        // request is made, which WithoutProductManagementNothingIsExchanged relies on.
        settings->SetStock(stock);
        settings->Save();
        // Goes straight into the profile beside what Save stored. The URL comes from the running
        // server, so the server has to be started before SignIn.
        WriteProfileString("Server", "TesseraURL", url);
    }

    ProcessRun Exchange(const std::string& command, const CartServerProcess& server) const
    {
        // The server's certificate is accepted only through this CA file;
        // AnUntrustedServerIsRefused calls Cli without it to get the refusal.
        return Cli({"--ca-file", server.CaFile(), command});
    }

    // Reads the log of `folder` only. A test that moves on to a second program folder has to read
    // that folder's log itself.
    std::vector<std::string> Logged() const { return LogMessages(folder.Read("plugin.log"), "\n"); }

    // The order matters to the merge test, whose download log names T-1 before M-2. The memo on
    // T-1 and the managed stock on M-2 make the two entries differ in more than text.
    static CProductList TwoProducts()
    {
        CProductList catalogue;
        CProduct tea = TestProduct("T-1").Name(Sjis("煎茶")).Price("1500").Memo(Sjis("静岡産"));
        catalogue.AddTail(tea);
        CProduct mug = TestProduct("M-2").Name(Sjis("湯呑み")).Price("800").StockManaged(1).Stock("12");
        catalogue.AddTail(mug);
        return catalogue;
    }
};

const std::string kClickOk = Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n";

TEST_F(ServerTest, UploadThenDownloadIntoAnotherProgramFolderMergesByProductNumber)
{
    CartServerProcess server;
    SignIn(server.Url());
    SaveCatalogue(TwoProducts());
    const ProcessRun upload = Exchange("upload", server);
    ASSERT_EQ(upload.exitCode, 0) << upload.err;
    EXPECT_EQ(Logged(), (std::vector<std::string>{Sjis("商品情報のアップロードを開始します。"),
                                                  Sjis("商品情報のアップロードが完了しました。") + "\r\n", kClickOk}));
    EXPECT_EQ(LogMessages(upload.out, "\n").size(), 3u);
    // Both products travel in a single request, not one request each.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], HasSubstr("<id>T-1</id>"));

    // A second computer of the shop holds a changed mug with a memo of its
    // own, and a product the server does not know.
    TempFolder second; // the program folder of this process from here on
    // The settings live in the program folder, so the new one has to be signed in separately.
    SignIn(server.Url());
    CProductList local;
    CProduct mug;
    mug.SetId("M-2");
    mug.SetName("old mug");
    mug.SetMemo(Sjis("手作り"));
    local.AddTail(mug);
    CProduct spoon;
    spoon.SetId("S-3");
    spoon.SetName("spoon");
    local.AddTail(spoon);
    // GetCatalogueFilePath now leads into `second`; SaveCatalogue is not used here because its
    // name suggests the fixture's own folder, though it writes to the same path.
    ASSERT_TRUE(WriteCatalogueFile(GetCatalogueFilePath(), local));

    // Cli and Exchange would pass the first folder, so the command line is spelled out with the
    // second one.
    const ProcessRun download = RunCli({"--program-folder", second.Path(), "--ca-file", server.CaFile(), "download"});
    ASSERT_EQ(download.exitCode, 0) << download.err;
    const std::unique_ptr<CProductList> merged = ReadCatalogueFile(second.File("product.dat"));
    ASSERT_NE(merged, nullptr);
    // Local M-2 and S-3 meet T-1 and M-2 from the server: M-2 is updated in its place, S-3 stays
    // although the server does not know it, and T-1 is added at the end. That makes three products
    // in the order M-2, S-3, T-1.
    ASSERT_EQ(merged->GetCount(), 3);
    EXPECT_EQ(merged->GetAt(0).GetName(), Sjis("湯呑み"));
    EXPECT_EQ(merged->GetAt(0).GetMemo(), Sjis("手作り")); // the server carries no memo
    EXPECT_EQ(merged->GetAt(1).GetId(), "S-3");
    EXPECT_EQ(merged->GetAt(2).GetId(), "T-1");
    // The log follows the server's order, not the merged list's, and a newly added product gets
    // the same line as an updated one.
    EXPECT_EQ(LogMessages(second.Read("plugin.log"), "\n"),
              (std::vector<std::string>{Sjis("商品情報の取り込みを開始します。"), Sjis("T-1を更新しました。"),
                                        Sjis("M-2を更新しました。"), Sjis("商品情報の取り込みが完了しました。\r\n"),
                                        kClickOk}));
}

TEST_F(ServerTest, AFailedExchangeIsLoggedAndEndsWithExitCodeOne)
{
    CartServerOptions options;
    options.status = 500;
    CartServerProcess server(options);
    SignIn(server.Url());
    SaveCatalogue(TwoProducts());
    const std::string before = folder.Read("product.dat");

    // Why, that it failed, and how to go on: never the completion line.
    const ProcessRun upload = Exchange("upload", server);
    EXPECT_EQ(upload.exitCode, 1);
    std::vector<std::string> logged = Logged();
    ASSERT_GE(logged.size(), 3u);
    // Only the last three messages are compared, which leaves the lines before them, such as the
    // start line, free.
    EXPECT_EQ(std::vector<std::string>(logged.end() - 3, logged.end()),
              (std::vector<std::string>{Sjis("データ送信時にエラーが発生しました。(エラーコード:500)"),
                                        Sjis("商品情報のアップロードに失敗しました。\r\n"), kClickOk}));
    // Told on standard error too, for a job that throws standard output away.
    EXPECT_THAT(
        upload.err,
        HasSubstr(
            "vitrine-cli: サーバーとのやり取りに失敗しました。データ送信時にエラーが発生しました。(エラーコード:500)"));

    const ProcessRun download = Exchange("download", server);
    EXPECT_EQ(download.exitCode, 1);
    // Compared byte for byte: a failed download must not even rewrite the product file with equal
    // contents in another form.
    EXPECT_EQ(folder.Read("product.dat"), before);
    logged = Logged();
    ASSERT_GE(logged.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(logged.end() - 3, logged.end()),
              (std::vector<std::string>{Sjis("データ送信時にエラーが発生しました。(エラーコード:500)"),
                                        Sjis("商品情報の取り込みに失敗しました。\r\n"), kClickOk}));
    EXPECT_THAT(download.err, HasSubstr("vitrine-cli: サーバーとのやり取りに失敗しました。")) << download.err;
}

TEST_F(ServerTest, AnUntrustedServerIsRefused)
{
    CartServerProcess server;
    SignIn(server.Url());
    SaveCatalogue(TwoProducts());
    const ProcessRun run = Cli({"upload"});
    EXPECT_EQ(run.exitCode, 1);
    // Why, after the words that it failed: the transport's own text.
    const std::string failed = "vitrine-cli: サーバーとのやり取りに失敗しました。";
    const std::size_t at = run.err.find(failed);
    ASSERT_NE(at, std::string::npos) << run.err;
    // The wording of the cause belongs to the transport, so the test asks only that the line does
    // not break off right after the fixed words.
    EXPECT_NE(run.err.substr(at + failed.size(), 1), "\n") << run.err;
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ServerTest, WithoutProductManagementNothingIsExchanged)
{
    CartServerProcess server;
    SignIn(server.Url(), 0);
    SaveCatalogue(TwoProducts());
    for (const char* command : {"upload", "download"}) {
        const ProcessRun run = Exchange(command, server);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_THAT(run.err, HasSubstr("商品管理")) << command;
    }
    EXPECT_TRUE(server.Requests().empty());
    // The refusal comes before the run opens its log, so not even a start line is written.
    EXPECT_FALSE(HasFile("plugin.log"));
}

// Replies that are not what they seem: each is a failure, said in the log;
// nothing counts as uploaded and the catalogue stays as it was.
struct HostileReply {
    // Also becomes the test's name through the generator below, so it has to be unique and made of
    // letters and digits.
    const char* name;
    const char* command;
    std::string body;
    bool cut; // half of it, then the connection closes
};

class HostileReplyTest : public ServerTest, public ::testing::WithParamInterface<HostileReply> {};

TEST_P(HostileReplyTest, IsAFailureThatChangesNothing)
{
    const HostileReply& c = GetParam();
    // The status keeps its default, so the failure has to be found in the body or in the broken
    // connection.
    CartServerOptions options;
    options.body = c.body;
    options.cut = c.cut;
    CartServerProcess server(options);
    SignIn(server.Url());
    SaveCatalogue(TwoProducts());
    const std::string before = folder.Read("product.dat");

    const ProcessRun run = Exchange(c.command, server);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(folder.Read("product.dat"), before);
    for (const std::string& line : Logged()) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr(Sjis("アップロードが完了しました")))) << c.name;
        EXPECT_THAT(line, ::testing::Not(HasSubstr(Sjis("を更新しました")))) << c.name;
    }
    // Also keeps the loop above from passing on an empty log.
    EXPECT_GE(Logged().size(), 2u); // the start and the failure at least
}

const std::string kXmlHead = "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n";

// In the cut upload, half of the 106 bytes ends inside the opening upload-result tag, before any
// code. In the cut download, half of 221 bytes ends just inside the first item, after a result
// code of 0, so that code alone must not count as success. The list without its end holds a
// complete N-1 and still must not be merged.
INSTANTIATE_TEST_SUITE_P(
    Server, HostileReplyTest,
    ::testing::Values(
        HostileReply{"UploadAnsweredWithABodyFragment", "upload", "<body>Thank you</body>", false},
        HostileReply{"UploadAnsweredWithText", "upload", "OK\n", false},
        HostileReply{"UploadAnsweredWithJson", "upload", "{\"result\": \"ok\", \"code\": 0}", false},
        HostileReply{"UploadEndingInsideTheMarker", "upload", kXmlHead + "<upload-res", false},
        HostileReply{"UploadCutBeforeItsCode", "upload",
                     kXmlHead + "<upload-result>\n<result-code>0</result-code>\n</upload-result>\n", true},
        HostileReply{"DownloadCutInItsItemList", "download",
                     kXmlHead + "<download-reply>\n<result-code>0</result-code>\n<item-list>\n"
                                "<item>\n<id>N-1</id>\n<name>n1</name>\n</item>\n"
                                "<item>\n<id>N-2</id>\n<name>n2</name>\n</item>\n</item-list>\n</download-reply>\n",
                     true},
        HostileReply{"DownloadItemListWithoutItsEnd", "download",
                     kXmlHead + "<download-reply>\n<result-code>0</result-code>\n<item-list>\n"
                                "<item>\n<id>N-1</id>\n</item>\n",
                     false},
        HostileReply{"DownloadAnsweredWithText", "download", "OK\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerTest, MarkupInValuesReachesTheServerAndComesBackAsTyped)
{
    CartServerOptions options;
    // SignIn always stores "secret", so this test writes its settings itself, with the same
    // password the server is given here.
    options.password = "p&ss<word>";
    CartServerProcess server(options);
    {
        CStandaloneRunContext context;
        CPluginSettings* settings = context.GetSettings();
        settings->SetAccount("0");
        settings->SetUserID("shop01");
        settings->SetPassword("p&ss<word>");
        settings->SetStock(1);
        ASSERT_EQ(settings->Save(), "");
        WriteProfileString("Server", "TesseraURL", server.Url());
    }
    // Put into the request unescaped, this would close the name, set a price of 1 and open a
    // second item P2, so that one product would arrive as two.
    const std::string hostile = "x & y</name><price>1</price></item><item><id>P2</id><name>z";
    CProductList catalogue;
    CProduct tea;
    tea.SetId("T-1");
    tea.SetName(hostile);
    tea.SetPrice("100");
    // Already looks escaped: decoding once too often on the way would turn &amp; into a bare
    // ampersand.
    tea.SetCategory("<b>&amp;</b>");
    catalogue.AddTail(tea);
    SaveCatalogue(catalogue);
    const ProcessRun upload = Exchange("upload", server);
    ASSERT_EQ(upload.exitCode, 0) << upload.err;

    // The server stored one item, as typed: a download into an empty
    // catalogue brings back exactly that.
    SaveCatalogue(CProductList());
    const ProcessRun download = Exchange("download", server);
    ASSERT_EQ(download.exitCode, 0) << download.err;
    const CProductList back = LoadCatalogue();
    // LoadCatalogue gives an empty list when the file cannot be read, so this count catches that
    // as well as an item split in two.
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.Peek(0).GetId(), "T-1");
    EXPECT_EQ(back.GetAt(0).GetName(), hostile);
    EXPECT_EQ(back.GetAt(0).GetCategory(), "<b>&amp;</b>");
}

} // namespace
