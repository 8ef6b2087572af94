// What an upload reply says: only the server's own answer of success lets
// the catalogue count as stored.

#include "server/upload_reply.h"

#include "text/encoding.h"

#include <gtest/gtest.h>

namespace {

using Kind = UploadOutcome::Kind;

const std::string kXml = "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n";

struct ReplyCase {
    const char* name;
    std::string reply;
    Kind kind;
};

void PrintTo(const ReplyCase& reply, std::ostream* out)
{
    *out << reply.name;
}

class UploadReplyKind : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(UploadReplyKind, IsRead)
{
    EXPECT_EQ(static_cast<int>(ReadUploadReply(GetParam().reply).kind), static_cast<int>(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UploadReplyKind,
    ::testing::Values(
        ReplyCase{"CodeZero", kXml + "<upload-result>\n<result-code>0</result-code>\n</upload-result>\n",
                  Kind::accepted},
        ReplyCase{"CodeZeroWithBlanksAndSign", kXml + "<upload-result><result-code> +0</result-code></upload-result>",
                  Kind::accepted},
        ReplyCase{"XmlWithoutResultCode", kXml + "<reply>\n<status>ok</status>\n</reply>\n", Kind::unreadableCode},
        ReplyCase{"CodeZeroWithoutTheMarker", kXml + "<reply><result-code>0</result-code></reply>", Kind::accepted},
        ReplyCase{"RefusalWithoutTheMarker", kXml + "<reply><result-code>9</result-code><errmsg>x</errmsg></reply>",
                  Kind::refused},
        ReplyCase{"PlainText", "OK\n", Kind::unreadableCode},
        ReplyCase{"Json", "{\"result-code\": 0, \"status\": \"ok\"}", Kind::unreadableCode},
        ReplyCase{"BodyFragment", "<body>Thank you</body>", Kind::unreadableCode},
        ReplyCase{"CutInTheMarker", kXml + "<upload-res", Kind::unreadableCode},
        ReplyCase{"CutInTheCode", kXml + "<upload-result>\n<result-code>0</result-", Kind::unreadableCode},
        ReplyCase{"CodeTwo", kXml + "<upload-result><result-code>2</result-code><errmsg>x</errmsg></upload-result>",
                  Kind::refused},
        ReplyCase{"ClosingTagMissing", kXml + "<upload-result>\n<result-code>0", Kind::unreadableCode},
        ReplyCase{"ResultCodeMissing", kXml + "<upload-result>\n</upload-result>\n", Kind::unreadableCode},
        ReplyCase{"EmptyCode", kXml + "<upload-result><result-code></result-code></upload-result>",
                  Kind::unreadableCode},
        ReplyCase{"NoDigits", kXml + "<upload-result><result-code>OK</result-code></upload-result>",
                  Kind::unreadableCode},
        ReplyCase{"SignOnly", kXml + "<upload-result><result-code>-</result-code></upload-result>",
                  Kind::unreadableCode},
        ReplyCase{"ClosingTagFirst", kXml + "<upload-result></result-code><result-code>0", Kind::unreadableCode},
        ReplyCase{"HtmlPage", "<html><body>Service Unavailable</body></html>", Kind::htmlPage},
        ReplyCase{"DoctypeInLowerCase", "\r\n  <!doctype html>\n<html><body>proxy</body></html>", Kind::htmlPage},
        ReplyCase{"UpperCaseHtml", "<HTML><HEAD><TITLE>Error</TITLE></HEAD></HTML>", Kind::htmlPage},
        // A page whose text happens to hold the marker still is a page.
        ReplyCase{"HtmlHoldingTheMarker", "<html><pre><upload-result><result-code>0</result-code></pre></html>",
                  Kind::htmlPage},
        ReplyCase{"XhtmlBehindDeclarationAndComment",
                  kXml + "<!-- generated -->\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0//EN\">\n<html/>",
                  Kind::htmlPage},
        ReplyCase{"CommentBeforeTheResult",
                  kXml + "<!-- <html> -->\n<upload-result><result-code>0</result-code></upload-result>",
                  Kind::accepted},
        ReplyCase{"HtmlElementLaterInXml", kXml + "<reply><note><html></note><result-code>0</result-code></reply>",
                  Kind::accepted}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UploadReply, RefusalCarriesTheServersLines)
{
    const std::string reply = kXml + "<upload-result>\n<result-code>2</result-code>\n<errmsg>" +
                              Sjis("登録できない商品があります") +
                              "</errmsg>\n<erritem>\n<id>A1</id>\n<errcode>E01</errcode>\n<errmsg>" +
                              Sjis("価格がありません") + "</errmsg>\n</erritem>\n</upload-result>\n";
    const UploadOutcome outcome = ReadUploadReply(reply);
    ASSERT_EQ(static_cast<int>(outcome.kind), static_cast<int>(Kind::refused));
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"2 : " + Sjis("登録できない商品があります"),
                                                       "A1 : E01 : " + Sjis("価格がありません")}));
}

TEST(UploadReply, OnlyRefusalsHaveLines)
{
    EXPECT_TRUE(ReadUploadReply("<html></html>").lines.empty());
    EXPECT_TRUE(ReadUploadReply(kXml + "<upload-result><result-code>x</result-code>").lines.empty());
    EXPECT_TRUE(ReadUploadReply(kXml + "<upload-result><result-code>0</result-code>").lines.empty());
}

TEST(HtmlPage, FirstMarkupDecides)
{
    EXPECT_TRUE(IsHtmlPage("<html lang=\"ja\">"));
    EXPECT_TRUE(IsHtmlPage("text before <HtMl>"));
    EXPECT_FALSE(IsHtmlPage("<htm>"));
    EXPECT_FALSE(IsHtmlPage("no markup at all"));
    EXPECT_FALSE(IsHtmlPage("<?xml version=\"1.0\"?>"));
    EXPECT_FALSE(IsHtmlPage("<!-- unclosed comment <html>"));
    EXPECT_FALSE(IsHtmlPage(""));
}

} // namespace
