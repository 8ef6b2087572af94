/*
 * Checks the log's time stamp and the log window, which takes every line twice: into its text
 * control and into plugin.log in the program folder. app.GetLogDialog() hands out one lasting
 * window and shows it again if it was hidden; AddLine then stamps and writes the text. As the
 * stamp holds the current time, the tests compare with patterns instead of fixed strings. The last
 * group makes the file impossible to open and checks that the error stops the running command but
 * not the dialog it came from.
 */
#include "app/log_dialog.h"
#include "app/shell_fixture.h"
#include "platform/file_error.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "support/test_platform.h"

#include <filesystem>
#include <regex>

namespace {

TEST(LogTimeStampTest, FormatsYearMonthDayAndTimeFollowedByColon)
{
    // std::tm counts years from 1900 and months from 0, so month 1 must print as 02. The
    // single-digit values show the padding to two places.
    std::tm t{};
    t.tm_year = 2004 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(FormatLogTimeStamp(t), "2004/02/03 09:05:03 : ");
}

const char* const kStamp = "\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} : ";

// The whole text has to match, so a missing or extra line end fails. The pattern is joined from
// plain texts, which must therefore hold no regex characters; the second byte of a Shift-JIS
// character can be one, such as 5C.
bool Matches(const std::string& text, const std::string& pattern)
{
    return std::regex_match(text, std::regex(pattern));
}

class LogDialogTest : public ShellTest {
protected:
    // Looked up afresh on each call; the tests use it only after something has asked for the log
    // dialog.
    CMemoryDialog& Window() { return *peer.FindWindow(IDD_LOG); }
    std::string WindowText() { return Window().Control(IDC_LOG_TEXT).text; }
};

TEST_F(LogDialogTest, LinesGoToTheWindowWithCrLfAndToTheFileWithLf)
{
    CLogDialog* log = app.GetLogDialog();
    log->AddLine("first");
    log->AddLine(Sjis("二行目"));
    const std::string sjisSecond = Sjis("二行目");
    EXPECT_TRUE(Matches(WindowText(), std::string(kStamp) + "first\r\n" + kStamp + sjisSecond + "\r\n"));
    EXPECT_TRUE(Matches(folder.Read("plugin.log"), std::string(kStamp) + "first\n" + kStamp + sjisSecond + "\n"));
}

TEST_F(LogDialogTest, MessageEndingInCrLfKeepsIt)
{
    app.GetLogDialog()->AddLine("done\r\n");
    // The message's own line end is not taken as the line's end: AddLine still adds its own, which
    // leaves a blank line in the window and in the file.
    EXPECT_TRUE(Matches(WindowText(), std::string(kStamp) + "done\r\n\r\n"));
    EXPECT_TRUE(Matches(folder.Read("plugin.log"), std::string(kStamp) + "done\r\n\n"));
}

TEST_F(LogDialogTest, ExistingLogKeepsItsContentAndGrows)
{
    folder.Write("plugin.log", "earlier\n");
    app.GetLogDialog()->AddLine("x");
    EXPECT_TRUE(Matches(folder.Read("plugin.log"), std::string("earlier\n") + kStamp + "x\n"));
}

TEST_F(LogDialogTest, MissingLogIsCreatedAtTheProgramFolder)
{
    CLogDialog* log = app.GetLogDialog();
    EXPECT_EQ(log->m_strLogPath, folder.File("plugin.log"));
    // Asking for the dialog only settles the path; the file appears with the first line written.
    EXPECT_FALSE(std::filesystem::exists(folder.File("plugin.log")));
    log->AddLine("x");
    EXPECT_TRUE(std::filesystem::exists(folder.File("plugin.log")));
}

TEST_F(LogDialogTest, OneWindowShownOnTopAndHiddenByOkWithItsTextKept)
{
    CLogDialog* log = app.GetLogDialog();
    EXPECT_TRUE(Window().IsDialogVisible());
    EXPECT_TRUE(Window().TopMost());
    EXPECT_TRUE(Window().Modeless());
    log->AddLine("run 1");
    Window().Click(IDOK);
    EXPECT_FALSE(Window().IsDialogVisible());
    // This call does two things: it returns the same object and brings the hidden window back,
    // which the next line relies on.
    EXPECT_EQ(app.GetLogDialog(), log);
    EXPECT_TRUE(Window().IsDialogVisible());
    log->AddLine("run 2");
    EXPECT_TRUE(Matches(WindowText(), std::string(kStamp) + "run 1\r\n" + kStamp + "run 2\r\n"));
    Window().CloseBox();
    EXPECT_FALSE(Window().IsDialogVisible());
}

TEST_F(LogDialogTest, NewestLineIsScrolledIntoView)
{
    CLogDialog* log = app.GetLogDialog();
    for (int i = 0; i < 5; ++i)
        log->AddLine("line");
    // Lines count from 0, so the last one is the count less one.
    EXPECT_EQ(Window().Control(IDC_LOG_TEXT).firstVisibleLine, Window().GetLineCount(IDC_LOG_TEXT) - 1);
}

// A command of some dialog that logs one line and then goes on.
class LoggingDlg : public CDialog {
public:
    // Borrows the launcher's dialog and product button only to have something to click.
    LoggingDlg() : CDialog(IDD_MAIN_MENU) { On(IDC_MAIN_MENU_PRODUCTS, Notify::click, &LoggingDlg::OnRun); }
    // Stays false when AddLine leaves OnRun by an exception.
    bool m_bFinished = false;

private:
    void OnRun()
    {
        GetPluginApp()->GetLogDialog()->AddLine("start");
        m_bFinished = true;
    }
};

// The parameter picks the obstacle: true for a read-only file, false for a folder bearing the
// log's name.
class UnwritableLogTest : public LogDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnwritableLogTest, FileErrorEndsTheCommandAfterTheLineReachedTheWindow)
{
    if (GetParam()) {
        // A read-only log file; root writes to it regardless.
        if (!PermissionsBindThisProcess())
            GTEST_SKIP() << "read-only files are writable for root";
        // The file must exist before its write permission is taken away; otherwise there would be
        // nothing to protect.
        folder.Write("plugin.log", "");
        std::filesystem::permissions(folder.File("plugin.log"), std::filesystem::perms::owner_read);
    } else {
        std::filesystem::create_directory(folder.File("plugin.log"));
    }
    LoggingDlg dlg;
    peer.ExpectModal(IDD_MAIN_MENU, [&](CMemoryDialog& window) {
        window.Click(IDC_MAIN_MENU_PRODUCTS);
        EXPECT_FALSE(dlg.m_bFinished);
        // The program goes on: the dialog still answers.
        EXPECT_FALSE(window.Ended());
        window.CloseBox();
    });
    dlg.DoModal();
    // The line is in the window although the file failed, so the window has to be written first.
    EXPECT_TRUE(Matches(WindowText(), std::string(kStamp) + "start\r\n"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The user sees one message, with the system's own reason: EACCES for the read-only file,
    // EISDIR for the folder.
    EXPECT_EQ(
        messages.Messages()[0].text,
        CFileException(CFileException::openFailed, folder.File("plugin.log"), GetParam() ? EACCES : EISDIR).Describe());
}

INSTANTIATE_TEST_SUITE_P(Log, UnwritableLogTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ReadOnlyFile" : "FolderInTheWay"; });

} // namespace
