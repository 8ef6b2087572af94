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
#include "text/page_encoding.h"
#include "text/sjis.h"

#include <gmock/gmock.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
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
                files[fs::relative(entry.path(), folder.Path()).string()] =
                    folder.Read(fs::relative(entry.path(), folder.Path()).string());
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
    EXPECT_THAT(run.out,
                HasSubstr("  画像のコピー: " + folder.File("tea.jpg") + " -> " + PagePath("img/tea.jpg") + "\n"));
    // Its name changes too, so the page already showing the price changes.
    EXPECT_THAT(run.out, HasSubstr("変わるページ: " + PagePath("sub/B.htm")));
    EXPECT_THAT(run.out, Not(HasSubstr("plain.html")));
    EXPECT_THAT(run.out, Not(HasSubstr("notes.txt")));
    EXPECT_THAT(run.out, Not(HasSubstr("---")));
}

TEST_F(UpdateTest, DryRunDiffIsAPatchOfThePagesOwnBytes)
{
    const ProcessRun dry = Cli({"update", "--dry-run", "--diff", site, PagePath("a.html")});
    ASSERT_EQ(dry.exitCode, 3) << dry.err;
    // Only the patch on standard output; what the run tells on standard error.
    EXPECT_EQ(dry.out.rfind("--- a/a.html\n+++ b/a.html\n@@ -2,9 +2,9 @@\n <body>\r\n", 0), 0u) << dry.out;
    EXPECT_THAT(dry.out, HasSubstr("\n-<p><!--VIEWPRC-->100<!--/VIEWPRC--></p>\r\n"));
    EXPECT_THAT(dry.out, HasSubstr("\n+<p><!--VIEWPRC-->1500<!--/VIEWPRC--></p>\r\n"));
    EXPECT_THAT(dry.out, HasSubstr("\n+<p><!--VIEWNAM-->" + Sjis("煎茶") + "<!--/VIEWNAM--></p>\r\n"));
    EXPECT_THAT(dry.out, Not(HasSubstr("変わるページ")));
    EXPECT_THAT(dry.err, HasSubstr("変わるページ: " + PagePath("a.html") + "\n  商品番号 T1\n"));

    // Once updated, a dry run finds nothing to do.
    ASSERT_EQ(Cli({"update", site, PagePath("a.html")}).exitCode, 0);
    EXPECT_EQ(folder.Read("site/img/tea.jpg"), JpegFile("JPEG bytes"));
    EXPECT_EQ(folder.Read("site/sub/B.htm"), TeaPage("1500")); // not named, not touched
    const ProcessRun again = Cli({"update", "--dry-run", "--diff", site, PagePath("a.html")});
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(again.out, "");
}

// The patch of the dry run, and that of the real run, applied in a copy of
// the site by patch -p1 and by git apply, give exactly the pages the real
// update writes, in each encoding and with either line end.
struct PatchCase {
    const char* name;
    PageEncoding encoding;
    std::string head; // ASCII
    std::string lineEnd;
};

void PrintTo(const PatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PatchTest : public UpdateTest, public ::testing::WithParamInterface<PatchCase> {
protected:
    // A page in the case's encoding, in a folder of a Japanese name, with
    // Japanese text around a block of T1 and no line end after its last line.
    std::string SitePage() const
    {
        const std::string& nl = GetParam().lineEnd;
        const std::string sjisPage = GetParam().head + nl + Sjis("<h1>お茶の店「茶々」</h1>") + nl +
                                     Block("T1", nl + "<p><!--VIEWNAM-->" + Sjis("旧名①") + "<!--/VIEWNAM--></p>" + nl +
                                                     "<p><!--VIEWPRC-->100<!--/VIEWPRC--></p>" + nl) +
                                     nl + Sjis("<p>送料無料</p>") + nl + "</html>";
        const PageTextConversion page = ShiftJisToPage(sjisPage, GetParam().encoding);
        EXPECT_TRUE(page.Converted());
        return page.text;
    }

    std::string Copy(const std::string& name) const
    {
        const std::string copy = folder.Path() + name;
        fs::copy(path::FileSystemPath(site), path::FileSystemPath(copy), fs::copy_options::recursive);
        return copy;
    }

    // The page in `copyFolder` after `tool` applied `patch` there.
    std::string Applied(const std::string& tool, const std::string& copyFolder, const std::string& patch) const
    {
        folder.Write("change.patch", patch);
        const ProcessRun run =
            tool == "patch"
                ? RunProcess("/usr/bin/patch", {"-p1", "--binary", "-d", copyFolder, "-i", folder.File("change.patch")})
                : RunProcess("/usr/bin/git",
                             {"-C", copyFolder, "apply", "--whitespace=nowarn", folder.File("change.patch")});
        EXPECT_EQ(run.exitCode, 0) << tool << ": " << run.out << run.err;
        return ReadFile(copyFolder + "/" + kPage);
    }

    static std::string ReadFile(const std::string& sjisPath)
    {
        std::ifstream in(path::FileSystemPath(sjisPath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const std::string kPage = Sjis("お茶/ページ.html");
};

TEST_P(PatchTest, AppliedInTheSiteFolderGivesWhatTheUpdateWrites)
{
    if (!fs::exists("/usr/bin/patch") || !fs::exists("/usr/bin/git"))
        GTEST_SKIP() << "patch or git is not installed";
    fs::create_directories(path::FileSystemPath(site + "/" + Sjis("お茶")));
    const std::string pagePath = site + "/" + kPage;
    {
        std::ofstream out(path::FileSystemPath(pagePath), std::ios::binary);
        out << SitePage();
    }
    const std::string patchCopy = Copy("by-patch");
    const std::string gitCopy = Copy("by-git");
    const std::string realCopy = Copy("by-real-run");

    // Arguments in the file system's text, as a shell passes them.
    const ProcessRun dry = Cli({"update", "-n", "--diff", site, path::NativePath(pagePath)});
    ASSERT_EQ(dry.exitCode, 3) << dry.err;
    EXPECT_EQ(dry.out.rfind("--- a/" + sjis::ToUtf8(kPage) + "\n+++ b/" + sjis::ToUtf8(kPage) + "\n", 0), 0u)
        << dry.out;

    const ProcessRun real = Cli({"update", "--diff", site, path::NativePath(pagePath)});
    ASSERT_EQ(real.exitCode, 0) << real.err;
    const std::string written = ReadFile(pagePath);
    ASSERT_NE(written, SitePage());
    EXPECT_EQ(real.out, dry.out) << "the real run's patch is the trial's";
    EXPECT_THAT(real.err, HasSubstr("ホームページの商品情報の更新を開始します。")) << "its log beside the patch";

    EXPECT_EQ(Applied("patch", patchCopy, dry.out), written);
    EXPECT_EQ(Applied("git", gitCopy, dry.out), written);
    EXPECT_EQ(Applied("patch", realCopy, real.out), written);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, PatchTest,
    ::testing::Values(PatchCase{"ShiftJis", PageEncoding::ShiftJis, "<html><meta charset=\"Shift_JIS\">", "\n"},
                      PatchCase{"ShiftJisCrLf", PageEncoding::ShiftJis, "<html>", "\r\n"},
                      PatchCase{"Utf8", PageEncoding::Utf8, "<html><meta charset=\"utf-8\">", "\n"},
                      PatchCase{"Utf8CrLf", PageEncoding::Utf8, "<html>", "\r\n"},
                      PatchCase{"EucJp", PageEncoding::EucJp, "<html><meta charset=\"EUC-JP\">", "\n"},
                      PatchCase{"EucJpCrLf", PageEncoding::EucJp, "<html><meta charset=\"EUC-JP\">", "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateTest, ThePatchOfAUtf8PageHoldsItsUtf8Text)
{
    Page("u.html",
         "<meta charset=\"UTF-8\"><p>日本語</p>\n" + Block("T1", "\n<p><!--VIEWNAM-->old<!--/VIEWNAM--></p>\n") + "\n");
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

// vitrine-cli on a pseudo-terminal, as a person runs it: what the terminal
// shows, standard output and error together.
ProcessRun OnTerminal(const std::string& programFolder, const std::vector<std::string>& args)
{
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
    std::vector<std::string> all = {"-c", script, VITRINE_CLI_PATH, "--program-folder", programFolder};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(PythonProgram(), all);
}

TEST_F(UpdateTest, ProgressShowsOnATerminalOnly)
{
    const ProcessRun onTerminal = OnTerminal(folder.Path(), {"update", "-n", site});
    EXPECT_EQ(onTerminal.exitCode, 3) << onTerminal.out;
    // One line, drawn again in place for every page.
    EXPECT_THAT(onTerminal.out, HasSubstr("\r[1/3] " + PagePath("a.html") + "\x1b[K"));
    EXPECT_THAT(onTerminal.out, HasSubstr("\r[3/3] " + PagePath("sub/B.htm") + "\x1b[K"));
    EXPECT_THAT(onTerminal.out, Not(HasSubstr(PagePath("a.html") + "\r\n[2/3]")));
    EXPECT_THAT(onTerminal.out, HasSubstr("変わるページ 2件、更新できないページ 0件(3ページ中)"));

    const ProcessRun piped = Cli({"update", "-n", site});
    EXPECT_EQ(piped.err, "");
    EXPECT_THAT(piped.out, Not(HasSubstr("[1/3]")));
}

// On a terminal the diff is for reading: in the terminal's encoding, with
// the terminal's line ends.
TEST_F(UpdateTest, TheDiffOnATerminalIsShownInItsEncoding)
{
    const ProcessRun run = OnTerminal(folder.Path(), {"update", "-n", "--diff", site, PagePath("a.html")});
    EXPECT_EQ(run.exitCode, 3) << run.out;
    // The terminal itself turns each line feed into CR LF.
    EXPECT_THAT(run.out, HasSubstr("+<p><!--VIEWNAM-->煎茶<!--/VIEWNAM--></p>\r\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("</p>\r\r\n")));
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

    // Why, on standard error, for a job that keeps only that.
    EXPECT_THAT(run.err, HasSubstr("vitrine-cli: " + PagePath("broken.html") +
                                   ": 更新できませんでした: 置換に失敗しました。\n"));

    const ProcessRun dry = Cli({"update", "-n", site, PagePath("broken.html")});
    EXPECT_EQ(dry.exitCode, 1);
    EXPECT_THAT(dry.out, HasSubstr("更新できないページ: " + PagePath("broken.html")));
    EXPECT_THAT(dry.err, HasSubstr("vitrine-cli: " + PagePath("broken.html") + ": 更新できませんでした"));
}

// The trial tells each message of a failing page on a line of its own, and
// claims no update for a page the update would leave as it was.
TEST_F(UpdateTest, DryRunReportOfAFailingPageIsOneMessageToALine)
{
    Page("two.html", TeaPage() + Block("T2", "<!--VIEWNAM-->x<!--/VIEWNAM-->") + "<!-- PRODUCTID:T2 -->");
    CProductList catalogue = LoadCatalogue();
    CProduct second;
    second.SetId("T2");
    second.SetName("Pot");
    second.SetPrice("10");
    catalogue.AddTail(second);
    SaveCatalogue(catalogue);
    const ProcessRun dry = Cli({"update", "-n", site, PagePath("two.html")});
    EXPECT_EQ(dry.exitCode, 1) << dry.err;
    // T1 came first and would have changed; the update copies its picture
    // before T2 fails, as the trial tells.
    EXPECT_EQ(dry.out, "更新できないページ: " + PagePath("two.html") + "\n  置換に失敗しました。\n  画像のコピー: " +
                           folder.File("tea.jpg") + " -> " + PagePath("img/tea.jpg") + "\n")
        << dry.out;
    EXPECT_THAT(dry.out, Not(HasSubstr("更新しました")));
}

// A page whose declaration does not match its bytes is refused, and a job
// hears why on standard error.
TEST_F(UpdateTest, AMisdeclaredPageIsRefusedWithItsCause)
{
    const std::string page = "<meta charset=\"Shift_JIS\">" + sjis::ToUtf8(Sjis("<p>日本茶</p>")) + TeaPage();
    Page("u.html", page);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"update", "-n", site, PagePath("u.html")},
                                                 std::vector<std::string>{"update", site, PagePath("u.html")}}) {
        const ProcessRun run = Cli(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr("vitrine-cli: " + PagePath("u.html") +
                                       ": 更新できませんでした: ページには「Shift_JIS」と書かれていますが、"
                                       "中身がShift_JISではありません（中身はUTF-8です）。"))
            << run.err;
        EXPECT_EQ(folder.Read("site/u.html"), page);
    }
}

TEST_F(UpdateTest, WithoutAProductFileTheUpdateSaysSoAndFails)
{
    fs::remove(path::FileSystemPath(folder.File("product.dat")));
    const auto before = Snapshot();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"update", site}, std::vector<std::string>{"update", "-n", site}}) {
        const ProcessRun run = Cli(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr("vitrine-cli: 商品情報ファイルが見つかりません")) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);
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
    // The run ended there, without its closing lines: the log says why and
    // that it stopped.
    const std::vector<std::string> logged = LogMessages(folder.Read("plugin.log"), "\n");
    ASSERT_GE(logged.size(), 3u);
    EXPECT_EQ(logged[logged.size() - 3], Sjis("商品番号:T1を更新しました。"));
    EXPECT_THAT(logged[logged.size() - 2], HasSubstr(Sjis("ファイル「") + PagePath("sub/img/tea.jpg")));
    EXPECT_EQ(logged.back(), Sjis("ホームページの商品情報の更新を中断しました。") + "\r\n");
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

TEST_F(UpdateTest, OptionsMayStandAfterTheArguments)
{
    const auto before = Snapshot();
    const ProcessRun run = Cli({"update", site, PagePath("a.html"), "-n"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_THAT(run.out, HasSubstr("変わるページ: " + PagePath("a.html")));
    EXPECT_EQ(Snapshot(), before);
    // After "--" an option's name is a page's.
    const ProcessRun named = Cli({"update", site, "--", "--dry-run"});
    EXPECT_EQ(named.exitCode, 1) << named.err;
    EXPECT_THAT(named.err, HasSubstr("--dry-run: サイトのフォルダの中のページファイル")) << named.err;
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(UpdateTest, OddArgumentsAfterTheSiteFolderArePageNames)
{
    const auto before = Snapshot();
    // Each reaches the program as one argument, as written: blanks, quotes
    // and backslashes included.
    for (const std::string arg : {"two  words", "say \"hi\"", "back\\slash\\", "\\\"", "tab\there"}) {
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
            if (run->exitCode != 0) {
                EXPECT_THAT(run->out, HasSubstr("更新中")) << round << run->out << run->err;
                EXPECT_THAT(run->err, HasSubstr("vitrine-cli: このフォルダのページは ")) << round << run->err;
            }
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
