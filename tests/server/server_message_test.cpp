/*
 * Checks the texts that CServerMessage builds for the shop server and what it reads from the
 * replies. Uploads are compared with literals, with the user ID and password taken from the
 * profile and settings that the fixture fills in before the test body. Replies are plain strings
 * given to the parsers, so no server is needed. One message object keeps its result code, message
 * and list from call to call, and some tests rely on that by parsing twice. Two tests feed a built
 * upload back to the download parser, tying both directions together.
 */
#include "server/server_message.h"

#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "support/message_recorder.h"
#include "support/product_builder.h"
#include "support/temp_folder.h"
#include "text/encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Holds the fixture's user ID and password as they must appear in the request: p&ss<word becomes
// p&amp;ss&lt;word. A change in either place needs the other.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n"
                            "<upload-request>\n"
                            "<userinfo>\n"
                            "<userid>shop01</userid>\n"
                            "<userpwd>p&amp;ss&lt;word</userpwd>\n"
                            "</userinfo>\n"
                            "<item-list>\n";
const std::string kFooter = "</item-list>\n</upload-request>\n";

CProduct Plain(const std::string& id, const std::string& name, const std::string& price)
{
    return TestProduct(id).Name(name).Price(price);
}

// The popup address, width and height are filled whatever the flag, so the tests can show when an
// upload leaves them out.
CProduct Stocked(int popup)
{
    return TestProduct("B-2")
        .Name(Sjis("在庫品"))
        .Price("1200")
        .Stock("7")
        .StockManaged(1)
        .StockRep(1)
        .StockRepCount("2")
        .StockRepComment(Sjis("残りわずか"))
        .Popup(popup)
        .PopupUrl("http://shop.example/b2.html")
        .PopupWidth("400")
        .PopupHeight("300");
}

// The members are built before the constructor's body, so the temporary folder and the context are
// there when the user's entries are written. "1" is one of the two accounts an upload accepts.
class ServerMessageTest : public ::testing::Test {
protected:
    ServerMessageTest()
    {
        WriteProfileString("Tessera", "Account", "1");
        WriteProfileString("Tessera", "UserID", "shop01");
        context.GetSettings()->SetPassword("p&ss<word");
    }

    std::string Upload(const std::vector<CProduct>& products)
    {
        CProductList list;
        for (const CProduct& p : products)
            list.AddTail(p);
        return message.BuildUploadRequest(list, context);
    }

    TempFolder folder;
    MessageRecorder messages;
    CStandaloneRunContext context;
    CServerMessage message;
};

TEST_F(ServerMessageTest, UploadRequestWithoutStockManagementSendsOnlyFilledOptionalFields)
{
    CProduct full = Plain("A-1", Sjis("りんご"), " 300 ");
    full.SetTax("15");
    full.SetCategory(Sjis("果物"));
    full.SetRate("5");
    full.SetExpoint("3");
    full.SetStock("9"); // not sent: the product is not stock managed
    full.SetMemo("never sent");
    full.SetImage("never.jpg");
    // Left out of the request too: the popup rows belong to the stock group, which is skipped as a
    // whole for a product that is not stock managed.
    full.SetPopup(1);

    EXPECT_EQ(Upload({full, Plain("A-2", "pear", "80")}),
              kHeader + "<item>\n<id>A-1</id>\n<name>" + Sjis("りんご") +
                  "</name>\n<price>300</price>\n"
                  "<tax>15</tax>\n<category>" +
                  Sjis("果物") +
                  "</category>\n<rate>5</rate>\n<expoint>3</expoint>\n"
                  "</item>\n"
                  "<item>\n<id>A-2</id>\n<name>pear</name>\n<price>80</price>\n</item>\n" +
                  kFooter);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ServerMessageTest, UploadRequestStockGroupWithoutPopupEndsWithPopupFlag)
{
    // The count goes behind a line feed of its own. With the flag at 0 the address, width and
    // height are not sent even though Stocked fills them.
    EXPECT_EQ(Upload({Stocked(0)}),
              kHeader + "<item>\n<id>B-2</id>\n<name>" + Sjis("在庫品") +
                  "</name>\n<price>1200</price>\n"
                  "<stock>\n7</stock>\n<stock-rep>Y</stock-rep>\n<stock-rep-count>2</stock-rep-count>\n"
                  "<stock-rep-comment>" +
                  Sjis("残りわずか") +
                  "</stock-rep-comment>\n"
                  "<popup>N</popup>\n</item>\n" +
                  kFooter);
}

TEST_F(ServerMessageTest, UploadRequestPopupHeightRunsStraightIntoItemEnd)
{
    CProduct p = Stocked(1);
    p.SetStockRep(0);
    // The popup height is followed directly by the item's end, where the group without a popup has
    // a line feed between them. The literal fixes this, so tidying the builder's output would fail
    // here.
    EXPECT_EQ(Upload({p}), kHeader + "<item>\n<id>B-2</id>\n<name>" + Sjis("在庫品") +
                               "</name>\n<price>1200</price>\n"
                               "<stock>\n7</stock>\n<stock-rep>N</stock-rep>\n<stock-rep-count>2</stock-rep-count>\n"
                               "<stock-rep-comment>" +
                               Sjis("残りわずか") +
                               "</stock-rep-comment>\n"
                               "<popup>Y</popup>\n<popup-url>http://shop.example/b2.html</popup-url>\n"
                               "<popup-width>400</popup-width>\n<popup-height>300</popup-height></item>\n" +
                               kFooter);
}

TEST_F(ServerMessageTest, UploadRequestFlagOtherThanOneIsSentAsNo)
{
    // A flag of 2 is not "Y", yet any non-zero popup flag sends the popup rows.
    CProduct p = Stocked(2);
    p.SetStockRep(2);
    const std::string request = Upload({p});
    EXPECT_THAT(request, ::testing::HasSubstr("<stock-rep>N</stock-rep>\n"));
    EXPECT_THAT(request, ::testing::HasSubstr("<popup>N</popup>\n<popup-url>"));
}

TEST_F(ServerMessageTest, EmptyCatalogueGivesEmptyItemList)
{
    EXPECT_EQ(Upload({}), kHeader + kFooter);
}

TEST_F(ServerMessageTest, MarkupInValuesIsEscapedAndReadsBackAsTyped)
{
    // A name that would close its element and add an item of its own.
    const std::string hostile = "x & y</name><price>1</price></item><item><id>P2</id><name>z";
    CProduct stocked = Plain("C-1", hostile, "1");
    stocked.SetStockManaged(1);
    stocked.SetStock("<5>");
    // Looks escaped already, but is plain text to the program: its & has to be escaped again and
    // unescaped just once, or the words would come back as "& stays &".
    stocked.SetStockRepComment("&amp; stays &amp;");
    const std::string request = Upload({stocked});
    EXPECT_THAT(request, ::testing::HasSubstr("<name>x &amp; y&lt;/name&gt;&lt;price&gt;1&lt;/price&gt;"));
    EXPECT_THAT(request, ::testing::HasSubstr("<stock>\n&lt;5&gt;</stock>"));
    EXPECT_EQ(request.find("<id>P2</id>"), std::string::npos);

    // Read back as a server's reply of the same item: what was typed.
    CServerMessage message;
    // An upload has no result code, so one is put in front; the item parser finds the items inside
    // the upload's own elements.
    ASSERT_TRUE(message.ParseDownloadReply("<result-code>0</result-code>" + request));
    ASSERT_EQ(message.GetItems()->GetCount(), 1);
    CProduct back = message.GetItems()->GetAt(0);
    EXPECT_EQ(back.GetId(), "C-1");
    EXPECT_EQ(back.GetName(), hostile);
    EXPECT_EQ(back.GetStockRepComment(), "&amp; stays &amp;");
}

TEST_F(ServerMessageTest, UploadRequestNeedsAKnownServiceSelector)
{
    // The account is compared as it stands, without trimming: "0" and "1" pass, while " 1" and "0
    // " do not.
    for (const char* account : {"", "2", " 1", "0 "}) {
        SCOPED_TRACE(account);
        WriteProfileString("Tessera", "Account", account);
        messages.Clear();
        EXPECT_EQ(Upload({Plain("A", "a", "1")}), "");
        EXPECT_THAT(messages.TextsUtf8(), ::testing::ElementsAre("ユーザ設定がされておりません"));
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
    }
    WriteProfileString("Tessera", "Account", "0");
    EXPECT_EQ(Upload({}), kHeader + kFooter);
}

TEST_F(ServerMessageTest, DownloadRequestHasNoFinalLineFeed)
{
    // Unlike an upload, a download request does not ask for a known account: an empty one gives no
    // message.
    WriteProfileString("Tessera", "Account", "");
    context.GetSettings()->SetUserID("shop02");
    EXPECT_EQ(message.BuildDownloadRequest(context),
              "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n"
              "<download-request>\n<userinfo>\n<userid>shop02</userid>\n"
              "<userpwd>p&amp;ss&lt;word</userpwd>\n</userinfo>\n</download-request>");
    EXPECT_TRUE(messages.Messages().empty());
}

// One reply with the outcome expected of ParseResult. The texts are UTF-8 here; the test turns the
// reply and code into Shift-JIS and the message back.
struct ResultCase {
    const char* label;
    const char* reply;
    bool success;
    const char* code;
    const char* errmsgUtf8;
};

// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << c.label;
}

class ResultCheckTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultCheckTest, ReadsCodeAndMessage)
{
    const ResultCase& c = GetParam();
    CServerMessage message;
    EXPECT_EQ(message.ParseResult(Sjis(c.reply)), c.success);
    EXPECT_EQ(message.GetResultCode(), Sjis(c.code));
    EXPECT_EQ(sjis::ToUtf8(message.GetErrMsg()), c.errmsgUtf8);
}

// The code is judged by its number but kept as text: " ok" counts as 0 and so as success, " -3x"
// as -3 and so as failure. Without a closed code element the code becomes PLUGIN-ERROR. The
// message is read only on failure; if its closing tag is missing the format error takes its place,
// while both tags in the wrong order give an empty message.
INSTANTIATE_TEST_SUITE_P(
    Replies, ResultCheckTest,
    ::testing::Values(
        ResultCase{"ZeroCode", "<result-code>0</result-code>", true, "0", ""},
        ResultCase{"ZeroCodeIgnoresMessage", "<result-code>0</result-code><errmsg>ignored</errmsg>", true, "0", ""},
        ResultCase{"EmptyCodeIsZero", "<result-code></result-code>", true, "", ""},
        ResultCase{"NonNumericCodeIsZero", "<result-code> ok</result-code><errmsg>x</errmsg>", true, " ok", ""},
        ResultCase{"CodeWithoutMessage", "<result-code>1</result-code>", false, "1",
                   "XMLのフォーマットが間違っています"},
        ResultCase{"MessageWithoutEnd", "<result-code>1</result-code><errmsg>x", false, "1",
                   "XMLのフォーマットが間違っています"},
        ResultCase{"FirstMessageIsTaken",
                   "<result-code> -3x</result-code><errmsg>認証エラー</errmsg><errmsg>2nd</errmsg>", false, " -3x",
                   "認証エラー"},
        ResultCase{"EndBeforeStartGivesEmptyMessage", "</errmsg><result-code>5</result-code><errmsg>", false, "5", ""},
        ResultCase{"CodeWithoutEnd", "<result-code>1", false, "PLUGIN-ERROR", "XMLのフォーマットが間違っています"},
        ResultCase{"EmptyReply", "", false, "PLUGIN-ERROR", "XMLのフォーマットが間違っています"},
        ResultCase{"NotXml", "<html><body>500 Internal Server Error</body></html>", false, "PLUGIN-ERROR",
                   "XMLのフォーマットが間違っています"}));

TEST(DownloadReply, SuccessWithoutItemsGivesEmptyList)
{
    CServerMessage message;
    EXPECT_EQ(message.GetItems(), nullptr);
    ASSERT_TRUE(message.ParseDownloadReply("<download-reply><result-code>0</result-code></download-reply>"));
    ASSERT_NE(message.GetItems(), nullptr);
    EXPECT_EQ(message.GetItems()->GetCount(), 0);
}

TEST(DownloadReply, FailureKeepsPreviousItemsAndSuccessKeepsPreviousMessage)
{
    CServerMessage message;
    ASSERT_TRUE(message.ParseDownloadReply("<result-code>0</result-code><item><id>X</id></item>"));
    // A refused reply changes the code and message but not the list, even though it carries an
    // item.
    EXPECT_FALSE(
        message.ParseDownloadReply("<result-code>9</result-code><errmsg>busy</errmsg><item><id>Y</id></item>"));
    ASSERT_EQ(message.GetItems()->GetCount(), 1);
    EXPECT_EQ(message.GetItems()->GetAt(0).GetId(), "X");

    // The reverse: a good reply replaces the list, here by an empty one, and leaves the old
    // message. So GetErrMsg tells nothing about success; the return value does.
    ASSERT_TRUE(message.ParseDownloadReply("<result-code>0</result-code>"));
    EXPECT_EQ(message.GetErrMsg(), "busy");
    EXPECT_EQ(message.GetItems()->GetCount(), 0);
}

TEST(DownloadReply, ReadsItemsAnywhereInAnyOrder)
{
    // The fields stand in another order than an upload writes them, the result code comes between
    // the items and one item lies outside the list element: elements are found by search, not by
    // position.
    const std::string reply =
        Sjis("<item><price> 500 </price><name>"
             "赤い<b>靴</b>"
             "</name><id>S-1</id>"
             "<tax>25</tax><category>靴</category><rate>5</rate><expoint>1</expoint>"
             "<stock>\n12</stock><stock-rep>y</stock-rep><stock-rep-count> 3 </stock-rep-count>"
             "<stock-rep-comment> 少し </stock-rep-comment><popup>y</popup><popup-url>u.html</popup-url>"
             "<popup-width>10</popup-width><popup-height>20</popup-height><memo>m</memo></item>"
             "noise<result-code>0</result-code>"
             "<item-list><item><id>S-2</id><stock></stock><stock-rep>n</stock-rep><popup>N</popup></item></item-list>");
    CServerMessage message;
    ASSERT_TRUE(message.ParseDownloadReply(reply));
    ASSERT_EQ(message.GetItems()->GetCount(), 2);

    CProduct first = message.GetItems()->GetAt(0);
    EXPECT_EQ(first.GetId(), "S-1");
    EXPECT_EQ(first.GetName(), Sjis("赤い<b>靴</b>"));
    EXPECT_EQ(first.GetPrice(), "500");
    EXPECT_EQ(first.GetTax(), "25");
    EXPECT_EQ(first.GetCategory(), Sjis("靴"));
    EXPECT_EQ(first.GetRate(), "5");
    EXPECT_EQ(first.GetExpoint(), "1");
    // The stock count and the stock comment keep their blanks, while the price and stock-rep-count
    // lose theirs.
    EXPECT_EQ(first.GetStock(), "\n12");
    EXPECT_EQ(first.GetStockManaged(), 1);
    EXPECT_EQ(first.GetStockRep(), 1);
    EXPECT_EQ(first.GetStockRepCount(), "3");
    EXPECT_EQ(first.GetStockRepComment(), Sjis(" 少し "));
    EXPECT_EQ(first.GetPopup(), 1);
    EXPECT_EQ(first.GetPopupUrl(), "u.html");
    EXPECT_EQ(first.GetPopupWidth(), "10");
    EXPECT_EQ(first.GetPopupHeight(), "20");
    EXPECT_EQ(first.GetMemo(), "");
    EXPECT_EQ(first.GetServerUpToDate(), 1);
    EXPECT_EQ(first.GetAddedThisRun(), 0);

    CProduct second = message.GetItems()->GetAt(1);
    EXPECT_EQ(second.GetId(), "S-2");
    EXPECT_EQ(second.GetStock(), "");
    // An empty stock element means no stock management; the text alone decides, as a reply has no
    // flag for it.
    EXPECT_EQ(second.GetStockManaged(), 0);
    EXPECT_EQ(second.GetStockRep(), 0);
    EXPECT_EQ(second.GetPopup(), 0);
}

TEST(DownloadReply, StockHoldingOnlyALineFeedCountsAsManaged)
{
    CServerMessage message;
    ASSERT_TRUE(message.ParseDownloadReply("<result-code>0</result-code><item><stock>\n</stock></item>"));
    CProduct p = message.GetItems()->GetAt(0);
    // Any byte in the element counts, as the value is not trimmed before it is tested.
    EXPECT_EQ(p.GetStockManaged(), 1);
    EXPECT_EQ(p.GetStock(), "\n");
}

TEST(DownloadReply, FlagsAreReadFromTheirFirstByte)
{
    struct FlagCase {
        const char* element;
        int expected;
    };
    // Only y or Y at the first byte sets a flag: "yes" does, " Y" fails for its blank, and "1" is
    // not taken for true.
    for (const FlagCase& c : {FlagCase{"Y", 1}, FlagCase{"yes", 1}, FlagCase{"N", 0}, FlagCase{"n", 0},
                              FlagCase{"1", 0}, FlagCase{" Y", 0}, FlagCase{"", 0}}) {
        SCOPED_TRACE(c.element);
        CServerMessage message;
        const std::string item =
            std::string("<item><stock-rep>") + c.element + "</stock-rep><popup>" + c.element + "</popup></item>";
        ASSERT_TRUE(message.ParseDownloadReply("<result-code>0</result-code>" + item));
        EXPECT_EQ(message.GetItems()->GetAt(0).GetStockRep(), c.expected);
        EXPECT_EQ(message.GetItems()->GetAt(0).GetPopup(), c.expected);
    }
}

TEST(DownloadReply, StrayEndTagBeforeAnItemMakesNoEmptyProduct)
{
    CServerMessage message;
    // A search for the first end tag alone would find the stray one, in front of the item's start;
    // the end has to be looked for behind the start.
    ASSERT_TRUE(message.ParseDownloadReply("<result-code>0</result-code></item>\n<item><id>K</id></item>"));
    ASSERT_EQ(message.GetItems()->GetCount(), 1);
    EXPECT_EQ(message.GetItems()->GetAt(0).GetId(), "K");
}

// A reply cut short may have lost any number of products: none is taken.
struct CutReplyCase {
    const char* name;
    const char* reply;
};

// Reads a good reply first, so there is a list to lose: the cut one must leave OLD in place.
class CutDownloadReply : public ::testing::TestWithParam<CutReplyCase> {};

TEST_P(CutDownloadReply, IsRefusedWholeKeepingThePreviousList)
{
    CServerMessage message;
    ASSERT_TRUE(message.ParseDownloadReply("<result-code>0</result-code><item><id>OLD</id></item>"));
    EXPECT_FALSE(message.ParseDownloadReply(GetParam().reply));
    EXPECT_EQ(message.GetResultCode(), "PLUGIN-ERROR");
    EXPECT_FALSE(message.GetErrMsg().empty());
    ASSERT_EQ(message.GetItems()->GetCount(), 1);
    EXPECT_EQ(message.GetItems()->GetAt(0).GetId(), "OLD");
}

// In the first case both items are whole and only the list's missing end shows the cut. In the
// third, B's end must not be taken for A's, which would lose one product unseen. The last shows
// that part of an end tag is no end.
INSTANTIATE_TEST_SUITE_P(
    Download, CutDownloadReply,
    ::testing::Values(
        CutReplyCase{"ListWithoutItsEnd",
                     "<result-code>0</result-code><item-list><item><id>A</id></item><item><id>B</id></item>"},
        CutReplyCase{"LastItemWithoutItsEnd",
                     "<result-code>0</result-code><item><id>A</id></item><item><id>B</id><name>b"},
        CutReplyCase{"ItemEndOnlyBehindTheNextItem",
                     "<result-code>0</result-code><item><id>A</id><item><id>B</id></item>"},
        CutReplyCase{"CutInsideTheListsEnd",
                     "<result-code>0</result-code><item-list><item><id>A</id></item></item-li"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadReply, NumbersTheEntryFormRefusesAreLeftOutWithALine)
{
    const std::string reply = std::string("<result-code>0</result-code>"
                                          "<item><id>A-1</id><name>a</name></item>"
                                          "<item><id>A-1") +
                              '\0' +
                              "X</id><name>nul</name></item>"
                              "<item><id> A-2</id><name>blank</name></item>"
                              "<item><id>A&lt;3</id><name>markup</name></item>"
                              "<item><id>A-4</id><name>d</name></item>";
    CServerMessage message;
    ASSERT_TRUE(message.ParseDownloadReply(reply));
    // A refused number drops its item alone: of five, A-1 and A-4 stay, the call still succeeds,
    // and each of the others leaves a line.
    ASSERT_EQ(message.GetItems()->GetCount(), 2);
    EXPECT_EQ(message.GetItems()->GetAt(0).GetId(), "A-1");
    EXPECT_EQ(message.GetItems()->GetAt(1).GetId(), "A-4");
    ASSERT_EQ(message.GetRefusals().size(), 3u);
    EXPECT_NE(message.GetRefusals()[0].find("A-1?X"), std::string::npos);
    EXPECT_NE(message.GetRefusals()[1].find(" A-2"), std::string::npos);
    // The number is judged after unescaping, so &lt; has become < by then.
    EXPECT_NE(message.GetRefusals()[2].find("A<3"), std::string::npos);
}

TEST(NextItem, AdvancesBehindEachBlockAndEndsWithMinusOne)
{
    const std::string reply = "<item><id>1</id></item>xx<item><id>2</id></item>";
    CServerMessage message;
    int position = 0;
    std::optional<CProduct> p = message.ParseNextItem(reply, position);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetId(), "1");
    // The first block is 6 + 4 + 1 + 5 + 7 = 23 bytes long, so the next search starts at the xx
    // behind it.
    EXPECT_EQ(position, 23);
    p = message.ParseNextItem(reply, position);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetId(), "2");
    EXPECT_EQ(position, static_cast<int>(reply.size()));
    EXPECT_FALSE(message.ParseNextItem(reply, position));
    EXPECT_EQ(position, -1);
}

TEST(NextItem, UnclosedBlockLeavesPositionWhereItWas)
{
    CServerMessage message;
    int position = 3;
    EXPECT_FALSE(message.ParseNextItem("abc<item><id>1</id>", position));
    // Not -1, as an item did start here. A loop over ParseNextItem has to end on the missing
    // product, since this position would be tried again for ever.
    EXPECT_EQ(position, 3);
}

TEST(NextItem, FieldsComeOnlyFromTheirOwnBlock)
{
    CServerMessage message;
    int position = 0;
    std::optional<CProduct> p = message.ParseNextItem("<item><id>1</id></item><name>later</name>", position);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetName(), "");
}

TEST_F(ServerMessageTest, UploadedProductsReadBackAsTheyWere)
{
    CProduct withPopup = Stocked(1);
    CProduct plain = Plain("A-9", Sjis("表示"), "10"); // 表 ends in a backslash byte
    plain.SetCategory("c");
    const std::string request = Upload({plain, Stocked(0), withPopup});
    ASSERT_TRUE(message.ParseDownloadReply(request + "<result-code>0</result-code>"));
    // The second item is not compared as a whole: its popup flag is 0, so its address, width and
    // height were never sent.
    ASSERT_EQ(message.GetItems()->GetCount(), 3);
    EXPECT_EQ(message.GetItems()->GetAt(0), plain);
    // The stock count comes back behind the line feed it was sent with.
    CProduct stocked = message.GetItems()->GetAt(2);
    EXPECT_EQ(stocked.GetStock(), "\n7");
    stocked.SetStock("7");
    EXPECT_EQ(stocked, withPopup);
}

TEST(UploadResult, ServerErrorsGiveOneLinePerItemInReplyOrder)
{
    const std::string reply =
        Sjis("<upload-result>\n<result-code>2</result-code>\n<errmsg>一部の商品が登録できません</errmsg>\n"
             "<erritem><id>A-1</id><errcode>E10</errcode><errmsg>価格が不正です</errmsg></erritem>\n"
             "<erritem><errmsg>名前がありません</errmsg><id>B-2</id><errcode>E11</errcode></erritem>\n"
             "</upload-result>\n");
    // Each item's line has the order id, code, message, even for the second item, whose message
    // comes first in the reply. The line on top has the code and message of the whole result.
    const auto lines = CServerMessage::ParseUploadResult(reply);
    ASSERT_TRUE(lines);
    std::vector<std::string> utf8;
    for (const std::string& line : *lines)
        utf8.push_back(sjis::ToUtf8(line));
    EXPECT_THAT(utf8, ::testing::ElementsAre("2 : 一部の商品が登録できません", "A-1 : E10 : 価格が不正です",
                                             "B-2 : E11 : 名前がありません"));
}

TEST(UploadResult, UnclosedErrorItemIsTheLastOneRead)
{
    const auto lines = CServerMessage::ParseUploadResult(
        "<upload-result><result-code>3</result-code><erritem><id>Z</id><errcode>9</errcode><errmsg>");
    ASSERT_TRUE(lines);
    // Without a closing tag no message text can be read, at the top or in the item.
    EXPECT_THAT(*lines, ::testing::ElementsAre("3 : ", "Z : 9 : "));
}

TEST(UploadResult, SuccessCases)
{
    // No value means that no error was reported, not that an upload was confirmed: an error page
    // or an empty reply gives the same. The caller has to learn of a failed transfer from
    // HttpPost's error text.
    for (const char* reply : {"<upload-result><result-code>0</result-code></upload-result>",
                              "<upload-result><errmsg>no code</errmsg></upload-result>",
                              "<result-code>1</result-code><errmsg>not an upload result</errmsg>",
                              "<html><body>Service Unavailable</body></html>", ""}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(CServerMessage::ParseUploadResult(reply));
    }
}

} // namespace
