// The transport over real TLS on loopback, against the stand-in cart server.

#include "server/http_post.h"

#include "cart_server_process.h"
#include "platform/profile.h"
#include "server/server_message.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/test_platform.h"
#include "trust_cart_server.h"
#include "text/encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Trusts the stand-in server's authority (unless told otherwise) and keeps
// the stall limit short; a proxy of the machine must not see loopback calls.
class TransportTest : public ::testing::Test {
protected:
    TransportTest() { SetEnvironment("no_proxy", "127.0.0.1,localhost"); }
    // The settings outlive a test, so the defaults are put back; otherwise the trust or a short
    // limit of one test would hold in the next, and the test that expects an unknown authority
    // would find it known.
    ~TransportTest() override { SetHttpPostSettingsForTesting(HttpPostSettings()); }

    void Trust(const CartServerProcess& server, long stallSeconds = 10) { TrustCartServer(server, stallSeconds); }

    // Replaces the settings as a whole: a test that needs its own limit starts from
    // CartServerTrust and hands over the changed copy, since a second call would drop the first
    // one's trust.
    void Trust(const HttpPostSettings& settings) { SetHttpPostSettingsForTesting(settings); }

    // A marker that tells a written message from none: HttpPost leaves it alone when a reply
    // arrives and overwrites it on failure.
    std::string error = "untouched";
};

// Options for a server that gives one fixed answer whatever is posted; the tests add delays, cuts
// or chunking to them.
CartServerOptions Answering(int status, const std::string& body = "")
{
    CartServerOptions options;
    options.status = status;
    options.body = body;
    return options;
}

// A shop account in a profile of its own, for whole exchanges of messages.
class ExchangeTest : public TransportTest {
protected:
    // The account must be "0" or "1", or BuildUploadRequest gives no request. The password goes
    // through the settings of the context, not through a profile entry written here.
    void SignIn(const std::string& account, const std::string& password)
    {
        WriteProfileString("Tessera", "Account", account);
        WriteProfileString("Tessera", "UserID", "shop01");
        context.GetSettings()->SetPassword(password);
    }

    TempFolder folder;
    MessageRecorder messages;
    CStandaloneRunContext context;
};

TEST_F(ExchangeTest, UploadThenDownloadBringsTheCatalogueBack)
{
    SignIn("0", "secret");

    CProductList catalogue;
    CProduct plain;
    plain.SetId("A-1");
    plain.SetName(Sjis("表札 <大> & 小"));
    plain.SetPrice("1500");
    plain.SetCategory(Sjis("雑貨"));
    catalogue.AddTail(plain);
    CProduct stocked;
    stocked.SetId("B-2");
    stocked.SetName("mug");
    stocked.SetPrice("800");
    // Without this flag the upload would leave out the stock and popup fields, and the product
    // could not come back equal.
    stocked.SetStockManaged(1);
    stocked.SetStock("12");
    stocked.SetStockRep(1);
    stocked.SetStockRepCount("3");
    stocked.SetStockRepComment(Sjis("残りわずか"));
    stocked.SetPopup(1);
    stocked.SetPopupUrl("http://shop.example/mug.html");
    stocked.SetPopupWidth("320");
    stocked.SetPopupHeight("240");
    catalogue.AddTail(stocked);

    CartServerProcess server;
    Trust(server);
    CServerMessage message;
    const std::string upload = message.BuildUploadRequest(catalogue, context);
    const std::string uploadReply = HttpPost(server.Url(), upload, error);
    ASSERT_THAT(uploadReply, HasSubstr("<upload-result>"));
    // No value means success here: ParseUploadResult gives lines only when the server reports an
    // error.
    EXPECT_FALSE(CServerMessage::ParseUploadResult(uploadReply));

    const std::string downloadReply = HttpPost(server.Url(), message.BuildDownloadRequest(context), error);
    ASSERT_TRUE(message.ParseDownloadReply(downloadReply)) << message.GetErrMsg();
    EXPECT_EQ(error, "untouched");
    ASSERT_EQ(message.GetItems()->GetCount(), 2);
    EXPECT_EQ(message.GetItems()->GetAt(0), plain);
    // The upload puts a line feed before the stock count and the parser keeps one it finds, so
    // this holds only when the server answers with the bare 12.
    EXPECT_EQ(message.GetItems()->GetAt(1), stocked);
    EXPECT_TRUE(messages.Messages().empty());

    // The upload went out as one POST with the agreed header block and the
    // message bytes, length announced.
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string& sent = requests[0];
    EXPECT_EQ(sent.substr(0, sent.find('\n')), "POST /upload.cgi");
    EXPECT_THAT(sent, HasSubstr("\nAccept: text/*\n"));
    EXPECT_THAT(sent, HasSubstr("\nUser-Agent: HttpPost\n"));
    EXPECT_THAT(sent, HasSubstr("\nContent-Type: application/octet-stream\n"));
    EXPECT_THAT(sent, HasSubstr("\nContent-Length: " + std::to_string(upload.size()) + "\n"));
    EXPECT_THAT(sent, HasSubstr("\nCache-Control: no-cache\n"));
    // With an Expect header the client would announce the body and wait for the server's go-ahead
    // before sending it.
    EXPECT_THAT(sent, Not(HasSubstr("Expect:")));
    // The first empty line ends the headers; the two bytes skipped are its line feeds, and the
    // rest must equal the message byte for byte.
    EXPECT_EQ(sent.substr(sent.find("\n\n") + 2), upload);
}

TEST_F(ExchangeTest, WrongPasswordIsRefusedByTheServer)
{
    SignIn("1", "guess");

    CartServerProcess server;
    Trust(server);
    CServerMessage message;
    // The refusal travels inside an answer with a good status. Had HttpPost returned nothing,
    // ParseUploadResult would give no lines and the next check would fail.
    const auto lines = CServerMessage::ParseUploadResult(
        HttpPost(server.Url(), message.BuildUploadRequest(CProductList(), context), error));
    ASSERT_TRUE(lines);
    EXPECT_THAT(*lines, ::testing::ElementsAre(HasSubstr("1 : ")));
    EXPECT_FALSE(message.ParseDownloadReply(HttpPost(server.Url(), message.BuildDownloadRequest(context), error)));
    EXPECT_EQ(message.GetResultCode(), "1");
    EXPECT_THAT(message.GetErrMsg(), Not(IsEmpty()));
    // This object has never read a good reply, so there is no list at all, not an empty one.
    EXPECT_EQ(message.GetItems(), nullptr);
}

TEST_F(TransportTest, HttpUrlIsStillContactedWithTls)
{
    CartServerProcess server(Answering(200, "<result-code>0</result-code>"));
    Trust(server);
    // The scheme in the URL does not choose the transport: the server answers over TLS, so a plain
    // connection would bring no reply.
    EXPECT_EQ(HttpPost(server.Url("http"), "x", error), "<result-code>0</result-code>");
    EXPECT_EQ(error, "untouched");
}

TEST_F(TransportTest, EmptyBodyIsStillPosted)
{
    CartServerProcess server(Answering(200, "reply"));
    Trust(server);
    EXPECT_EQ(HttpPost(server.Url(), "", error), "reply");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], HasSubstr("\nContent-Length: 0\n"));
}

TEST_F(TransportTest, StatusJustBelowThreeHundredIsAnAnswer)
{
    CartServerProcess server(Answering(299, "accepted"));
    Trust(server);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "accepted");
    EXPECT_EQ(error, "untouched");
}

class RefusingStatusTest : public TransportTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusingStatusTest, GivesNoReplyAndTheCode)
{
    // The body alone would read as success, so it must not be handed on when the status is
    // refused.
    CartServerProcess server(Answering(GetParam(), "<result-code>0</result-code>"));
    Trust(server);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
    EXPECT_EQ(sjis::ToUtf8(error),
              "データ送信時にエラーが発生しました。(エラーコード:" + std::to_string(GetParam()) + ")");
    // A redirect is not followed: the server saw one request.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// 300 is the first status refused; 299 is taken by the test above.
INSTANTIATE_TEST_SUITE_P(Statuses, RefusingStatusTest, ::testing::Values(300, 302, 404, 500));

TEST_F(TransportTest, LargeReplyArrivesWhole)
{
    std::string body;
    // Grows to at least 614400 bytes. The running number makes every line different, so a lost or
    // repeated block would show.
    for (int i = 0; body.size() < 600 * 1024; ++i)
        body += "<item><id>" + std::to_string(i) + "</id><name>" + Sjis("商品名") + "</name></item>\n";
    CartServerProcess server(Answering(200, body));
    Trust(server);
    const std::string reply = HttpPost(server.Url(), "x", error);
    EXPECT_EQ(reply.size(), body.size());
    EXPECT_TRUE(reply == body);
}

TEST_F(TransportTest, ZeroBytesAreKept)
{
    // Across the 4096-byte blocks that the reply was once read in.
    std::string body = "head";
    body += '\0';
    // Four letters and a zero make 5 bytes, so 4091 letters fill the first block and the next zero
    // is the first byte of the second.
    body += std::string(4096 - body.size(), 'z');
    // The length is given because a literal taken as a C string would end at its first zero.
    body += std::string("\0tail\0", 6);
    CartServerProcess server(Answering(200, body));
    Trust(server);
    EXPECT_TRUE(HttpPost(server.Url(), "x", error) == body);
}

TEST_F(ExchangeTest, ZeroByteInsideTheResultCodeIsStillARefusal)
{
    // Cut at the zero byte, the upload result would have no closing tag and
    // read as a completed upload.
    const std::string upload = std::string("<upload-result>\n<result-code>2\0</result-code>\n", 46) +
                               "<errmsg>refused</errmsg>\n</upload-result>\n";
    CartServerProcess uploadServer(Answering(200, upload));
    Trust(uploadServer);
    const auto lines = CServerMessage::ParseUploadResult(HttpPost(uploadServer.Url(), "x", error));
    ASSERT_TRUE(lines);
    // Twelve bytes: the code with its zero, the separator of three and the seven letters of the
    // message.
    EXPECT_THAT(*lines, ::testing::ElementsAre(std::string("2\0 : refused", 12)));

    const std::string download = std::string("<result-code>1\0</result-code><errmsg>no</errmsg>", 49);
    CartServerProcess downloadServer(Answering(200, download));
    Trust(downloadServer);
    CServerMessage message;
    EXPECT_FALSE(message.ParseDownloadReply(HttpPost(downloadServer.Url(), "x", error)));
    EXPECT_EQ(message.GetErrMsg(), "no");
    EXPECT_EQ(message.GetItems(), nullptr);
    EXPECT_EQ(error, "untouched");
}

TEST_F(TransportTest, TricklingServerMeetsTheExchangeLimit)
{
    // Steady enough never to stall, too slow ever to finish.
    CartServerOptions options = Answering(200, std::string(1000, 'x'));
    // With data still arriving, the stall limit has no reason to act; the limit of 2 seconds on
    // the whole exchange has to end the call.
    options.trickle = true;
    CartServerProcess server(options);
    HttpPostSettings settings = CartServerTrust(server);
    settings.exchangeLimitSeconds = 2;
    Trust(settings);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
    EXPECT_EQ(sjis::ToUtf8(error), "サーバーとの通信が制限時間内に終わりませんでした。(制限時間:2秒)");
}

// Runs each limit test twice: true sends the reply in chunks, false announces its length.
class ReplySizeLimitTest : public TransportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplySizeLimitTest, ReplyAboveTheLimitIsRefused)
{
    // With its length announced, and without (chunked).
    CartServerOptions options = Answering(200, "<result-code>0</result-code>" + std::string(5000, 'x'));
    options.chunked = GetParam();
    CartServerProcess server(options);
    HttpPostSettings settings = CartServerTrust(server);
    // The body has 28 + 5000 = 5028 bytes and so exceeds 4000. In chunks no total is known
    // beforehand, and the bytes have to be counted as they come.
    settings.maxReplyBytes = 4000;
    Trust(settings);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
    EXPECT_EQ(sjis::ToUtf8(error), "サーバーからの応答が大きすぎます。(上限:4000バイト)");
}

TEST_P(ReplySizeLimitTest, ReplyOfExactlyTheLimitArrives)
{
    const std::string body(4000, 'x');
    CartServerOptions options = Answering(200, body);
    options.chunked = GetParam();
    CartServerProcess server(options);
    HttpPostSettings settings = CartServerTrust(server);
    // The limit itself is still allowed: 4000 bytes pass, and only a longer reply is refused.
    settings.maxReplyBytes = body.size();
    Trust(settings);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), body);
    EXPECT_EQ(error, "untouched");
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReplySizeLimitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Chunked" : "Announced";
                         });

TEST_F(TransportTest, UnreachablePortIsSaidInJapaneseWithHostAndPort)
{
    HttpPostSettings settings;
    settings.connectTimeoutSeconds = 10;
    SetHttpPostSettingsForTesting(settings);
    const std::string port = std::to_string(UnusedLoopbackPort());
    const std::string url = "https://127.0.0.1:" + port + "/upload.cgi";
    EXPECT_EQ(HttpPost(url, "x", error), "");
    // WinHTTP's text adds the error's number, for whoever looks further.
    EXPECT_THAT(error, StartsWith(Sjis("サーバー 127.0.0.1（ポート " + port + "）に接続できませんでした。")));
}

TEST_F(TransportTest, UnknownHostIsSaidInJapaneseWithTheDefaultPort)
{
    // Names under .invalid never resolve. The URL gives no port, so the message has to name 443,
    // the default for https.
    EXPECT_EQ(HttpPost("https://no-such-host.invalid/upload.cgi", "x", error), "");
    EXPECT_THAT(error, StartsWith(Sjis("サーバー no-such-host.invalid（ポート 443）が見つかりませんでした。")));
}

TEST_F(TransportTest, CertificateOfAnUnknownAuthorityIsRefused)
{
    // The program's own trust: the system's certificates, which do not know
    // the server's throwaway authority.
    CartServerProcess server(Answering(200, "never read"));
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
#ifdef _WIN32
    // Wine's WinHTTP says no more than that the secure channel failed.
    EXPECT_THAT(error, HasSubstr(Sjis("と安全な接続を確立できませんでした。")));
#else
    EXPECT_THAT(error, HasSubstr(Sjis("の証明書の発行元を確認できませんでした。")));
#endif
    // The handshake fails before anything of the message is sent.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(TransportTest, CertificateForAnotherHostIsRefused)
{
    CartServerOptions options = Answering(200, "never read");
    // The authority is trusted, so the name in the certificate is the one thing that does not
    // match the host called.
    options.certificateNames = "cart.example";
    CartServerProcess server(options);
    Trust(server);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
    EXPECT_THAT(error, HasSubstr(CartServerProcess::Host()));
    EXPECT_THAT(error, HasSubstr(Sjis("の証明書がこのサーバーのものではありません。")));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(TransportTest, StalledReplyEndsTheCall)
{
    CartServerOptions options = Answering(200, "<result-code>0</result-code>");
    options.slow = true;
    CartServerProcess server(options);
    Trust(server, 1);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
    EXPECT_THAT(error, Not(IsEmpty()));
    EXPECT_NE(error, "untouched");
}

TEST_F(TransportTest, ReplyCutShortIsNoReply)
{
    // Half an upload result would read as a completed upload.
    CartServerOptions options = Answering(200, "<upload-result><result-code>2</result-code></upload-result>");
    // Fewer bytes arrive than the length announced, so the reply is dropped whole; what did arrive
    // must not be returned.
    options.cut = true;
    CartServerProcess server(options);
    Trust(server);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
    EXPECT_THAT(error, Not(IsEmpty()));
    EXPECT_NE(error, "untouched");
}

TEST_F(TransportTest, ChunkedReplyCutShortIsNoReply)
{
    // No length announced: only the missing last chunk tells.
    CartServerOptions options = Answering(200, "<upload-result><result-code>2</result-code></upload-result>");
    options.chunked = true;
    options.cut = true;
    CartServerProcess server(options);
    Trust(server);
    EXPECT_EQ(HttpPost(server.Url(), "x", error), "");
    EXPECT_THAT(error, Not(IsEmpty()));
    EXPECT_NE(error, "untouched");
}

TEST_F(TransportTest, UrlThatCannotBeSplit)
{
    // One flaw each: nothing at all, a bare path, a host without a scheme, no host, a port that is
    // no number, a scheme that is not known.
    for (const char* url : {"", "upload.cgi", "127.0.0.1/upload.cgi", "https://", "https://host:port/upload.cgi",
                            "unknown://host/upload.cgi"}) {
        SCOPED_TRACE(url);
        // Set again for each URL, or the text left by the first would satisfy the check for all
        // the others.
        error = "untouched";
        EXPECT_EQ(HttpPost(url, "x", error), "");
        EXPECT_EQ(sjis::ToUtf8(error), "URLの分解に失敗しました。");
    }
}

} // namespace
