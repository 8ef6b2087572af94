#include "cli/update_command.h"

#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/program_catalogue.h"
#include "pageupdate/page_file_listing.h"
#include "pageupdate/page_preview.h"
#include "pageupdate/pages_run.h"
#include "pageupdate/update_report.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/path.h"
#include "text/encoding.h"
#include "text/line_diff.h"
#include "text/page_encoding.h"
#include "text/sjis.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace {

// A folder or file named on the command line as the absolute path the
// listing gives, so that a page named there is found among the listed ones.
std::optional<std::string> AbsolutePath(const std::string& sjisPath)
{
    // Through the library's UTF-8 paths: narrow text it would read in the
    // system's code page on Windows, which loses Japanese names.
    std::error_code ec;
    const std::filesystem::path absolute =
        std::filesystem::absolute(path::FileSystemPath(sjisPath), ec).lexically_normal();
    if (ec)
        return std::nullopt;
    std::optional<std::string> program = path::ProgramTextOf(absolute);
    while (program && program->size() > 1 && program->back() == '/')
        program->pop_back();
    return program;
}

// The pages of the run in the order the file selection list shows them:
// every page file of the folder, or those named, which must be among them.
std::optional<std::vector<std::string>> ChoosePages(const std::string& folder, const std::vector<std::string>& named)
{
    std::vector<std::string> listed = ListPageFiles(folder);
    SortPageFiles(listed);
    if (named.empty())
        return listed;

    const std::set<std::string> offered(listed.begin(), listed.end());
    std::set<std::string> wanted;
    bool allFound = true;
    for (const std::string& page : named) {
        const std::optional<std::string> absolute = AbsolutePath(page);
        if (!absolute || !offered.count(*absolute)) {
            PrintError(page + Sjis(": サイトのフォルダの中のページファイル(名前に .htm を含むファイル)ではありません"));
            allFound = false;
            continue;
        }
        wanted.insert(*absolute);
    }
    if (!allFound)
        return std::nullopt;
    std::vector<std::string> chosen;
    for (const std::string& page : listed)
        if (wanted.count(page))
            chosen.push_back(page);
    return chosen;
}

std::string ProgressText(int index, int count, const std::string& pagePath)
{
    return "[" + std::to_string(index + 1) + "/" + std::to_string(count) + "] " + pagePath;
}

// A page's path below the site folder, with slashes, as a patch names it.
std::string PathInSite(const std::string& siteRoot, const std::string& pagePath)
{
    // A drive's or the system's root ends in its separator already.
    const bool endsInSeparator = !siteRoot.empty() && path::LastSeparator(siteRoot) == siteRoot.size() - 1;
    std::string relative = pagePath.substr(std::min(pagePath.size(), siteRoot.size() + (endsInSeparator ? 0 : 1)));
    if (path::kSeparator != '/')
        relative = sjis::ReplaceAll(relative, std::string(1, path::kSeparator), "/");
    return relative;
}

// The change of one page as a patch that `patch -p1` and `git apply` take in
// the site folder: "a/" and "b/" before the page's path there, and the
// page's bytes as they are and will be. On a terminal it is shown instead,
// in the terminal's encoding.
void PrintDiff(const std::string& siteRoot, const std::string& pagePath, const std::string& oldText,
               const std::string& newText)
{
    const std::string relative = PathInSite(siteRoot, pagePath);
    if (!IsTerminal(StandardStream::output)) {
        const std::string name = path::NativePath(relative);
        Write(StandardStream::output, UnifiedDiff(oldText, newText, "a/" + name, "b/" + name));
        return;
    }
    const std::string diff = UnifiedDiff(oldText, newText, "a/" + relative, "b/" + relative);
    if (diff.empty())
        return;
    const std::size_t headerEnd = diff.find('\n', diff.find('\n') + 1) + 1;
    const PageEncoding encoding = DetectPageEncoding(oldText).encoding.value_or(PageEncoding::ShiftJis);
    PrintDisplayed(StandardStream::output, diff.substr(0, headerEnd));
    PrintPageText(StandardStream::output, std::string_view(diff).substr(headerEnd), encoding);
}

void PrintCopies(StandardStream stream, const PagePreview& preview)
{
    for (const CPictureCopiesHeld::Copy& copy : preview.pictureCopies)
        PrintLine(stream, Sjis("  画像のコピー: ") + copy.picture + " -> " + copy.target);
}

// The messages of a page's report, each on its own, without those that say a
// product was updated: the dry run names those products itself, and a page
// that fails is not updated at all.
std::vector<std::string> ReportRest(const std::string& report)
{
    std::vector<std::string> rest;
    for (const std::string& message : ReportMessages(report)) {
        if (!ProductsNamedUpdated(message).empty())
            continue;
        std::string_view shown = message;
        while (!shown.empty() && shown.front() == ' ')
            shown.remove_prefix(1);
        if (shown.ends_with("\r\n"))
            shown.remove_suffix(2);
        if (!shown.empty())
            rest.emplace_back(shown);
    }
    return rest;
}

void PrintReportRest(StandardStream stream, const std::string& report)
{
    for (const std::string& message : ReportRest(report))
        PrintLine(stream, "  " + message);
}

// A page that failed, on standard error with its reasons.
void ReportFailedPage(const std::string& pagePath, const std::string& report)
{
    std::string reasons;
    for (const std::string& message : ReportRest(report))
        reasons += (reasons.empty() ? "" : " ") + message;
    PrintError(pagePath + Sjis(": 更新できませんでした: ") + reasons);
}

int DryRun(const std::vector<std::string>& pages, const CProductList& catalogue, const CPluginSettings& settings,
           const std::string& siteRoot, bool showDiff)
{
    // With a patch on standard output, what the run tells goes to standard
    // error.
    const StandardStream report = showDiff ? StandardStream::error : StandardStream::output;
    CProgressLine progress;
    CSitePreview site(catalogue, settings, siteRoot);
    int changing = 0;
    int failed = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& path = pages[i];
        progress.Show(ProgressText(static_cast<int>(i), static_cast<int>(pages.size()), path));
        PagePreview preview;
        try {
            preview = site.PreviewPage(path);
        } catch (const CFileException& e) {
            // The run would end here; the trial tells and goes on.
            preview.failed = true;
            preview.report = e.Describe();
        }
        if (preview.failed) {
            ++failed;
            if (report == StandardStream::output) {
                PrintLine(report, Sjis("更新できないページ: ") + path);
                PrintReportRest(report, preview.report);
                PrintCopies(report, preview);
            }
            ReportFailedPage(path, preview.report);
            continue;
        }
        if (!preview.WouldChange())
            continue;
        ++changing;
        PrintLine(report, Sjis("変わるページ: ") + path);
        for (const std::string& id : preview.updatedProducts)
            PrintLine(report, Sjis("  商品番号 ") + id);
        PrintCopies(report, preview);
        // What the report says besides the products (a picture left uncopied).
        PrintReportRest(report, preview.report);
        if (showDiff)
            PrintDiff(siteRoot, path, preview.oldText, preview.newText);
    }
    progress.Finish();
    if (progress.Shown())
        PrintLine(StandardStream::error, Sjis("変わるページ ") + std::to_string(changing) +
                                             Sjis("件、更新できないページ ") + std::to_string(failed) + Sjis("件(") +
                                             std::to_string(pages.size()) + Sjis("ページ中)"));
    if (failed > 0)
        return kExitFailure;
    return changing > 0 ? kExitWouldChange : kExitSuccess;
}

} // namespace

int UpdateSite(CRunContext& context, const std::string& siteFolder, const std::vector<std::string>& pages,
               const UpdateOptions& options)
{
    const std::optional<std::string> root = AbsolutePath(siteFolder);
    if (!root || !IsFolder(*root)) {
        PrintError(siteFolder + Sjis(": フォルダが見つかりません"));
        return kExitFailure;
    }
    const std::optional<std::vector<std::string>> chosen = ChoosePages(*root, pages);
    if (!chosen)
        return kExitFailure;

    // Without a product file there is nothing to bring the pages up to.
    const std::unique_ptr<CProductList> catalogue = ReadCatalogueFile(GetCatalogueFilePath());
    if (!catalogue) {
        PrintError(Sjis("商品情報ファイルが見つかりません(") + GetCatalogueFilePath() + Sjis(")。"));
        return kExitFailure;
    }
    if (options.dryRun)
        return DryRun(*chosen, *catalogue, *context.GetSettings(), *root, options.diff);

    // The patch of the real run: the pages before, against what is on disk
    // after.
    std::vector<std::string> before;
    if (options.diff) {
        for (const std::string& page : *chosen)
            before.push_back(ReadWholeFile(page));
        if (auto* log = dynamic_cast<CCommandLineLog*>(context.GetLog()))
            log->ShowOn(StandardStream::error);
    }

    // The windowed run refuses to start without a ticked page; here an empty
    // folder is simply a run with nothing to do.
    CProgressLine progress;
    const PagesRunResult result = UpdatePages(*chosen, *catalogue, *context.GetSettings(), *root, *context.GetLog(),
                                              [&progress](int index, int count, const std::string& page) {
                                                  progress.Show(ProgressText(index, count, page));
                                              });
    progress.Finish();
    for (std::size_t i = 0; i < before.size(); ++i)
        PrintDiff(*root, (*chosen)[i], before[i], ReadWholeFile((*chosen)[i]));
    for (const FailedPage& page : result.failed)
        ReportFailedPage(page.path, page.report);
    // The log has told why; a job that keeps only standard error hears it too.
    auto* commandLog = dynamic_cast<CCommandLineLog*>(context.GetLog());
    if (result.siteBusy && commandLog && !commandLog->Messages().empty())
        PrintError(commandLog->Messages().back());
    return result.failedPages > 0 || result.siteBusy ? kExitFailure : kExitSuccess;
}
