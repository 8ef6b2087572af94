/*
 * Tests how a file filter is split into descriptions and patterns, and how the file, folder and
 * open calls go through the peer. Answers are queued on the peer before a call, and what was asked
 * of it is read back afterwards.
 */
#include "support/dialog_test.h"
#include "text/encoding.h"
#include "ui/memory_peer.h"
#include "ui/shell.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseFileFilterTest, SplitsTheProductImageFilterIntoPairs)
{
    const auto pairs = ParseFileFilter(Sjis("画像データ|*.bmp;*.jpeg;*.jpg;*.gif;*.png|ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|"
                                            "JPEG(*.jpeg,*.jpg)|*.jpeg;*.jpg|GIF(*.gif)|*.gif|PNG(*.png)|*.png|"
                                            "全てのﾌｧｲﾙ(*.*)|*.*|"));
    // The closing bar ends the last pair and does not begin a seventh.
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_EQ(pairs[0].description, Sjis("画像データ"));
    EXPECT_EQ(pairs[0].patterns, "*.bmp;*.jpeg;*.jpg;*.gif;*.png");
    EXPECT_EQ(pairs[5].description, Sjis("全てのﾌｧｲﾙ(*.*)"));
    EXPECT_EQ(pairs[5].patterns, "*.*");
}

TEST(ParseFileFilterTest, BarAsSecondByteDoesNotSplit)
{
    // 怖 is 95 7C: its second byte is the "|" byte.
    const std::string desc = Sjis("怖い");
    // Makes sure the character still has the bar byte; without it the test would prove nothing.
    ASSERT_EQ(static_cast<unsigned char>(desc[1]), 0x7C);
    const auto pairs = ParseFileFilter(desc + "|*.x|");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].description, desc);
}

class CommonDialogsTest : public DialogTest {};

TEST_F(CommonDialogsTest, FileDialogAndFolderBrowserReturnTheChoice)
{
    peer.AnswerOpenFile(std::string("/pics/a.png"));
    // nullopt plays the user cancelling. Answers are used in the order they were queued.
    peer.AnswerOpenFile(std::nullopt);
    CFileDialog chosen("", "", "a|*.a|");
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetPathName(), "/pics/a.png");
    CFileDialog cancelled("", "", "a|*.a|");
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(peer.OpenFileRequests().at(0).filter, "a|*.a|");

    peer.AnswerFolder(std::string("/shop"));
    EXPECT_EQ(BrowseForFolder(nullptr, "t"), std::optional<std::string>("/shop"));
    // The one queued folder is used up, so this call returns as if cancelled.
    EXPECT_EQ(BrowseForFolder(nullptr, "t"), std::nullopt);

    // The peer only records the address.
    ShellExecuteOpen(nullptr, "http://www.lumora.example/");
    EXPECT_EQ(peer.ShellOpened(), (std::vector<std::string>{"http://www.lumora.example/"}));
}

} // namespace
