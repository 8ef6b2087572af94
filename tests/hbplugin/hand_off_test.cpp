#include "hbplugin/hpb_plugin_if.h"

#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/test_platform.h"
#include "text/encoding.h"
#include "ui/memory_peer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class HandOffTest : public ::testing::Test {
protected:
    TempFolder folder;
    CMemoryUiPeer peer;
    MessageRecorder messages;
};

TEST_F(HandOffTest, PageGoesToTheFileByteForByteAndOntoTheClipboard)
{
    // Double-byte characters whose second byte is a backslash, CR LF, and a
    // byte that is no Shift-JIS character at all.
    const std::string page = Sjis("<p>表示ソフト</p>\r\n") + "\x81\x5C\xFF\n";
    EXPECT_EQ(CHpbPluginIF::setHtmlSource(page), 0);
    EXPECT_EQ(folder.Read(kHandOffFileName), page);
    EXPECT_EQ(GetHandOffFilePath(), folder.File(kHandOffFileName));
    EXPECT_EQ(peer.ClipboardTexts(), (std::vector<std::string>{page}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, HandOffDoneMessage());
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
    EXPECT_EQ(sjis::ToUtf8(HandOffDoneMessage()),
              "差し込むページをクリップボードにコピーし、次のファイルに保存しました。\n" +
                  sjis::ToUtf8(folder.File(kHandOffFileName)) + "\nHTMLエディタのソース画面に貼り付けてください。");
}

TEST_F(HandOffTest, EachPageReplacesTheLastOne)
{
    CHpbPluginIF::setHtmlSource(std::string(10000, 'x'));
    EXPECT_EQ(CHpbPluginIF::setHtmlSource("<p>short</p>"), 0);
    EXPECT_EQ(folder.Read(kHandOffFileName), "<p>short</p>");
    // An empty page (a layout without item sections) is handed over as well.
    EXPECT_EQ(CHpbPluginIF::setHtmlSource(""), 0);
    EXPECT_EQ(folder.Read(kHandOffFileName), "");
    EXPECT_EQ(peer.ClipboardTexts().size(), 3u);
}

TEST_F(HandOffTest, ReadOnlyProgramFolderIsReportedAndTheClipboardStillHoldsThePage)
{
    if (!FilesHavePermissionBits() || !PermissionsBindThisProcess())
        GTEST_SKIP() << "a read-only folder does not keep files out here (Windows, or the superuser)";
    folder.Write(kHandOffFileName, "earlier page");
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(CHpbPluginIF::setHtmlSource("<p>new</p>"), -1);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(folder.Read(kHandOffFileName), "earlier page");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              GetHandOffFilePath() +
                  Sjis("に差し込むページを書き込めませんでした。ページはクリップボードにコピーされています。"));
    EXPECT_EQ(peer.ClipboardTexts(), (std::vector<std::string>{"<p>new</p>"}));
}

TEST_F(HandOffTest, FolderInTheFilesPlaceIsReportedAndLeftAlone)
{
    std::filesystem::create_directory(folder.File(kHandOffFileName));
    EXPECT_EQ(CHpbPluginIF::setHtmlSource("<p>new</p>"), -1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File(kHandOffFileName)));
    EXPECT_EQ(messages.TextsUtf8().size(), 1u);
    EXPECT_EQ(peer.ClipboardTexts(), (std::vector<std::string>{"<p>new</p>"}));
}

} // namespace
