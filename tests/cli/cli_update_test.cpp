// update as a scheduled job runs it: the real run with the windowed run's log
// lines and results, and the dry run that leaves the site byte for byte.

#include "cli_fixture.h"
#include "pageupdate/pages_run.h"
#include "platform/path.h"
#include "settings/standalone_context.h"
#include "support/log_messages.h"
#include "support/test_platform.h"
#include "support/test_pictures.h"
#include "text/encoding.h"

#include <gmock/gmock.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <thread>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

std::string Block(const std::string& id, const std::string& inner)
{
    return "<!-- PRODUCTID:" + id + " -->" + inner + "<!-- /PRODUCTID:" + id + " -->";
}

// A page whose block of T1 shows an old name and price, and a picture.
std::string TeaPage(const std::string& price = "100")
{
    return "<html>\r\n<body>\r\n<h1>Shop</h1>\r\n" +
           Block("T1", "\r\n<p><!--VIEWNAM-->old<!--/VIEWNAM--></p>\r\n<p><!--VIEWPRC-->" + price +
                           "<!--/VIEWPRC--></p>\r\n<img src=\"img/old.jpg\">\r\n") +
           "\r\n<p>footer</p>\r\n</body>\r\n</html>\r\n";
}

class UpdateTest : public CliTest {
protected:
    void SetUp() override
    {
        site = folder.Path() + "site";
        fs::create_directories(site + "/sub/img");
        fs::create_directories(site + "/img");
        folder.Write("tea.jpg", JpegFile("JPEG bytes"));
        CProductList catalogue;
        CProduct tea;
        tea.SetId("T1");
        tea.SetName(Sjis("煎茶"));
        tea.SetPrice("1500");
        tea.SetImage(folder.File("tea.jpg"));
        catalogue.AddTail(tea);
        SaveCatalogue(catalogue);
        Page("a.html", TeaPage());
        Page("sub/B.htm", TeaPage("1500"));
        Page("plain.html", "<p>no blocks</p>\n");
        Page("notes.txt", TeaPage());
    }

    void Page(const std::string& name, const std::string& bytes) const { folder.Write("site/" + name, bytes); }
    // A file below the site as the program names it: with this platform's
    // separators.
    std::string PagePath(const std::string& name) const
    {
        return path::ToPlatformSeparators(site + path::kSeparator + name);
    }

    // Every file below the program folder, by relative path.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder.Path()).string()] = folder.Read(
                    fs::relative(entry.path(), folder.Path()).string());
        return files;
    }

    std::string site;
};

TEST_F(UpdateTest, DryRunLeavesTheSiteByteForByteAndTellsWhatWouldChange)
{
    const auto before = Snapshot();
    const ProcessRun run = Cli({"update", "--dry-run", site});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(HasFile("plugin.log"));

    EXPECT_THAT(run.out, HasSubstr("変わるページ: " + PagePath("a.html") + "\n  商品番号 T1\n"));
    EXPECT_THAT(run.out, HasSubstr("  画像のコピー: " + folder.File("tea.jpg") + " -> " + PagePath("img/tea.jpg") + "\n"));
    // Its name changes too, so the page already showing the price changes.
    EXPECT_THAT(run.out, HasSubstr("変わるページ: " + PagePath("sub/B.htm")));
    EXPECT_THAT(run.out, Not(HasSubstr("plain.html")));
    EXPECT_THAT(run.out, Not(HasSubstr("notes.txt")));
    EXPECT_THAT(run.out, Not(HasSubstr("---")));
}

TEST_F(UpdateTest, DryRunDiffIsWhatTheRealRunThenWrites)
{
    const ProcessRun dry = Cli({"update", "--dry-run", "--diff", site, PagePath("a.html")});
    ASSERT_EQ(dry.exitCode, 3) << dry.err;
    const std::size_t diffStart = dry.out.find("--- ");
    ASSERT_NE(diffStart, std::string::npos) << dry.out;
    const std::string diff = dry.out.substr(diffStart);
    EXPECT_THAT(diff, HasSubstr("\n@@ -2,9 +2,9 @@\n <body>\n"));
    EXPECT_THAT(diff, HasSubstr("\n-<p><!--VIEWPRC-->100<!--/VIEWPRC--></p>\n"));
    EXPECT_THAT(diff, HasSubstr("\n+<p><!--VIEWPRC-->1500<!--/VIEWPRC--></p>\n"));
    EXPECT_THAT(diff, HasSubstr("\n+<p><!--VIEWNAM-->煎茶<!--/VIEWNAM--></p>\n")); // in the terminal's encoding
    EXPECT_THAT(diff, HasSubstr("\n+<img src=\"img/tea.jpg\">\n"));

    // The diff, put back into the page's own encoding and line ends, turns
    // the old page into exactly what the update writes.
    folder.Write("old.html", TeaPage());
    // Every line of this page ends in CR LF, which the terminal was shown as
    // a line feed; the two header lines are the diff's own.
    std::string withCrLf;
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at < diff.size(); ++lineNumber) {
        const std::size_t end = diff.find('\n', at);
        std::string line = diff.substr(at, end - at);
        const bool content = lineNumber >= 2 && !line.empty() && (line[0] == ' ' || line[0] == '-' || line[0] == '+');
        withCrLf += *sjis::FromUtf8(line) + (content ? "\r\n" : "\n");
        at = end + 1;
    }
    folder.Write("page.diff", withCrLf);
    const ProcessRun patched =
        RunProcess("/usr/bin/patch", {"--quiet", "--binary", folder.File("old.html"), folder.File("page.diff")});
    if (patched.exitCode == -1)
        GTEST_SKIP() << "patch is not installed";

    const ProcessRun real = Cli({"update", site, PagePath("a.html")});
    ASSERT_EQ(real.exitCode, 0) << real.err;
    EXPECT_EQ(folder.Read("old.html"), folder.Read("site/a.html")) << patched.out << patched.err;
    EXPECT_EQ(folder.Read("site/img/tea.jpg"), JpegFile("JPEG bytes"));
    EXPECT_EQ(folder.Read("site/sub/B.htm"), TeaPage("1500")); // not named, not touched

    // Once updated, a dry run finds nothing to do.
    const ProcessRun again = Cli({"update", "--dry-run", site, PagePath("a.html")});
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(again.out, "");
}

TEST_F(UpdateTest, TheDiffOfAPageInUtf8IsShownInTheTerminalsEncoding)
{
    Page("u.html", "<meta charset=\"UTF-8\"><p>日本語</p>\n" +
                       Block("T1", "\n<p><!--VIEWNAM-->old<!--/VIEWNAM--></p>\n") + "\n");
    const ProcessRun run = Cli({"update", "-n", "--diff", site, PagePath("u.html")});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_THAT(run.out, HasSubstr("\n <meta charset=\"UTF-8\"><p>日本語</p>\n"));
    EXPECT_THAT(run.out, HasSubstr("\n+<p><!--VIEWNAM-->煎茶<!--/VIEWNAM--></p>\n"));
}

TEST_F(UpdateTest, TheRealRunLogsWhatTheWindowedRunLogsToPluginLogAndStandardOutput)
{
    const ProcessRun run = Cli({"update", site});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::vector<std::string> expected = {
        Sjis("ホームページの商品情報の更新を開始します。"),
        PagePath("a.html"),
        Sjis("商品番号:T1を更新しました。"),
        PagePath("plain.html"), // sorted ignoring case: a.html, plain.html, sub/B.htm
        PagePath("sub/B.htm"),
        Sjis("商品番号:T1を更新しました。"),
        Sjis("ホームページの商品情報の更新が完了しました。") + "\r\n",
        Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n",
    };
    std::vector<std::string> logged = LogMessages(folder.Read("plugin.log"), "\n");
    // plain.html has no report, so it is not logged.
    std::vector<std::string> withoutPlain = expected;
    withoutPlain.erase(withoutPlain.begin() + 3);
    EXPECT_EQ(logged, withoutPlain);

    // Standard output: the same lines, in UTF-8, CR LF shown as a line feed.
    std::vector<std::string> shown = LogMessages(run.out, "\n");
    std::vector<std::string> expectedShown;
    for (const std::string& message : withoutPlain) {
        std::string utf8 = sjis::ToUtf8(message);
        if (utf8.size() >= 2 && utf8.compare(utf8.size() - 2, 2, "\r\n") == 0)
            utf8.replace(utf8.size() - 2, 2, "\n");
        expectedShown.push_back(utf8);
    }
    EXPECT_EQ(shown, expectedShown);

    // The pages are what the windowed run's update makes of them.
    TempFolder elsewhere(false);
    fs::create_directories(elsewhere.Path() + "img");
    elsewhere.Write("a.html", TeaPage());
    CStandaloneRunContext context;
    class Quiet : public ILogSink {
        void AddLine(const std::string&) override {}
    } quiet;
    CProductList catalogue = LoadCatalogue();
    UpdatePages({elsewhere.File("a.html")}, catalogue, *context.GetSettings(), elsewhere.Path(), quiet);
    EXPECT_EQ(folder.Read("site/a.html"), elsewhere.Read("a.html"));
    EXPECT_EQ(folder.Read("site/notes.txt"), TeaPage());
}

TEST_F(UpdateTest, ProgressShowsOnATerminalOnly)
{
    // The program on a pseudo-terminal, as a person runs it.
    const std::string script = "import os, pty, sys\n"
                               "pid, fd = pty.fork()\n"
                               "if pid == 0:\n"
                               "    os.execv(sys.argv[1], sys.argv[1:])\n"
                               "out = b''\n"
                               "while True:\n"
                               "    try:\n"
                               "        data = os.read(fd, 4096)\n"
                               "    except OSError:\n"
                               "        break\n"
                               "    if not data:\n"
                               "        break\n"
                               "    out += data\n"
                               "_, status = os.waitpid(pid, 0)\n"
                               "sys.stdout.buffer.write(out)\n"
                               "sys.exit(os.waitstatus_to_exitcode(status))\n";
    const ProcessRun onTerminal = RunProcess(
        PythonProgram(), {"-c", script, VITRINE_CLI_PATH, "--program-folder", folder.Path(), "update", "-n", site});
    EXPECT_EQ(onTerminal.exitCode, 3) << onTerminal.out;
    EXPECT_THAT(onTerminal.out, HasSubstr("[1/3] " + PagePath("a.html")));
    EXPECT_THAT(onTerminal.out, HasSubstr("変わるページ 2件、更新できないページ 0件(3ページ中)"));

    const ProcessRun piped = Cli({"update", "-n", site});
    EXPECT_EQ(piped.err, "");
    EXPECT_THAT(piped.out, Not(HasSubstr("[1/3]")));
}

TEST_F(UpdateTest, APageThatFailsIsReportedAndLeftAsItWas)
{
    const std::string broken = "<!-- PRODUCTID:T1 --><p>cut off\n";
    Page("broken.html", broken);
    const ProcessRun run = Cli({"update", site});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(folder.Read("site/broken.html"), broken);
    const std::vector<std::string> logged = LogMessages(folder.Read("plugin.log"), "\n");
    EXPECT_THAT(logged, ::testing::Contains(Sjis("置換に失敗しました。") + "\r\n"));
    EXPECT_EQ(logged.back(), Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n");

    const ProcessRun dry = Cli({"update", "-n", site, PagePath("broken.html")});
    EXPECT_EQ(dry.exitCode, 1);
    EXPECT_THAT(dry.out, HasSubstr("更新できないページ: " + PagePath("broken.html")));
}

TEST_F(UpdateTest, APictureFolderThatIsMissingFailsTheDryRunAsItWouldFailTheRun)
{
    fs::remove(site + "/sub/img");
    const auto before = Snapshot();
    const ProcessRun dry = Cli({"update", "--dry-run", site});
    EXPECT_EQ(dry.exitCode, 1);
    EXPECT_THAT(dry.out, HasSubstr("更新できないページ: " + PagePath("sub/B.htm") + "\n  ファイル「" +
                                   PagePath("sub/img/tea.jpg") + "」を開けませんでした。"));
    EXPECT_EQ(Snapshot(), before);

    const ProcessRun run = Cli({"update", site});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("ファイル「" + PagePath("sub/img/tea.jpg") + "」を開けませんでした。"));
    // The run ended there, without its closing lines.
    EXPECT_EQ(LogMessages(folder.Read("plugin.log"), "\n").back(), Sjis("商品番号:T1を更新しました。"));
}

TEST_F(UpdateTest, APageOutsideTheSiteOrNotAPageIsRefusedBeforeAnythingChanges)
{
    const auto before = Snapshot();
    for (const std::string& page : {PagePath("notes.txt"), folder.File("tea.jpg"), PagePath("missing.html")}) {
        const ProcessRun run = Cli({"update", site, PagePath("a.html"), page});
        EXPECT_EQ(run.exitCode, 1) << page;
        EXPECT_THAT(run.err, HasSubstr(page + ": サイトのフォルダの中のページファイル")) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(UpdateTest, AnOptionAfterTheSiteFolderIsAPageName)
{
    const auto before = Snapshot();
    // Each reaches the program as one argument, as written: blanks, quotes
    // and backslashes included.
    for (const std::string& arg : {"--dry-run", "two  words", "say \"hi\"", "back\\slash\\", "\\\"", "tab\there"}) {
        const ProcessRun run = Cli({"update", site, arg});
        EXPECT_EQ(run.exitCode, 1) << arg;
        EXPECT_THAT(run.err, HasSubstr(arg + ": サイトのフォルダの中のページファイル")) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(UpdateTest, MessagesAreWrittenInTheTerminalsEncoding)
{
    // On Windows the console's code page, which RunProcess sets from the locale.
    if (path::kSeparator == '/' && !std::setlocale(LC_CTYPE, "ja_JP.SJIS"))
        GTEST_SKIP() << "the locale ja_JP.SJIS is not installed";
    std::setlocale(LC_CTYPE, "C");
    const ProcessRun run = Cli({"update", site, "two words"}, {}, "ja_JP.SJIS");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr(Sjis("two words: サイトのフォルダの中のページファイル"))) << run.err;
}

TEST_F(UpdateTest, RelativePathsAreTakenFromTheCurrentFolderAsUsual)
{
    // "--" ends the options: a page may be named like one.
    Page("-n.html", TeaPage());
    // From the program folder: on Windows no relative path leads to another
    // drive, and the test folders may be on one.
    const fs::path before = fs::current_path();
    fs::current_path(path::FileSystemPath(folder.Path()));
    const std::string relativeSite = "site";
    const ProcessRun run = Cli({"update", "--dry-run", "--", relativeSite, relativeSite + "/-n.html"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_THAT(run.out, HasSubstr("変わるページ: " + PagePath("-n.html")));
    EXPECT_THAT(run.out, Not(HasSubstr("a.html")));
    fs::current_path(before);
}

TEST_F(UpdateTest, TwoUpdatesOfOneSiteSideBySideNeitherFailsTheOtherNorTakesTheOwnersFiles)
{
    fs::create_directories(site + "/many/img");
    for (int i = 0; i < 150; ++i)
        Page("many/page" + std::to_string(i) + ".html", TeaPage());
    // The owner's own files, named much like temporary ones.
    Page("index.html", TeaPage());
    Page("index.html.tmp-backup", "kept by the owner");
    Page("index.html.tmp-2024v1", "kept too");
    for (int round = 0; round < 3; ++round) {
        Page("a.html", TeaPage(std::to_string(round)));
        ProcessRun first, second;
        std::thread one([&] { first = Cli({"update", site}); });
        std::thread two([&] { second = Cli({"update", site}); });
        one.join();
        two.join();
        for (const ProcessRun* run : {&first, &second}) {
            EXPECT_THAT(run->out + run->err, Not(HasSubstr("置き換えられませんでした"))) << round;
            if (run->exitCode != 0)
                EXPECT_THAT(run->out, HasSubstr("更新中")) << round << run->out << run->err;
        }
        EXPECT_TRUE(first.exitCode == 0 || second.exitCode == 0) << round;
        EXPECT_THAT(folder.Read("site/a.html"), HasSubstr("<!--VIEWPRC-->1500<!--/VIEWPRC-->")) << round;
    }
    EXPECT_EQ(folder.Read("site/index.html.tmp-backup"), "kept by the owner");
    EXPECT_EQ(folder.Read("site/index.html.tmp-2024v1"), "kept too");
    for (const auto& entry : fs::recursive_directory_iterator(site))
        EXPECT_EQ(entry.path().filename().string().find(".vitrine-tmp-"), std::string::npos) << entry.path();
}

TEST_F(UpdateTest, ASecondRunLeavesPagesThatWouldNotChangeAsTheyAre)
{
    ASSERT_EQ(Cli({"update", site}).exitCode, 0);
    const unsigned long long page = FileIdOf(PagePath("a.html"));
    const unsigned long long plain = FileIdOf(PagePath("plain.html"));
    const auto written = fs::last_write_time(PagePath("a.html"));
    const std::string bytes = folder.Read("site/a.html");

    const ProcessRun again = Cli({"update", site});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(FileIdOf(PagePath("a.html")), page);
    EXPECT_EQ(FileIdOf(PagePath("plain.html")), plain);
    EXPECT_EQ(fs::last_write_time(PagePath("a.html")), written);
    EXPECT_EQ(folder.Read("site/a.html"), bytes);
    // Nothing to report of it: the page is not named.
    EXPECT_THAT(again.out, Not(HasSubstr(PagePath("a.html"))));

    // A page that does change is written.
    Page("a.html", TeaPage("99"));
    ASSERT_EQ(Cli({"update", site, PagePath("a.html")}).exitCode, 0);
    EXPECT_EQ(folder.Read("site/a.html"), bytes);
}

} // namespace
