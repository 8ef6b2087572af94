#include "cli/update_command.h"

#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/program_catalogue.h"
#include "pageupdate/page_file_listing.h"
#include "pageupdate/page_preview.h"
#include "pageupdate/pages_run.h"
#include "pageupdate/update_report.h"
#include "platform/file_error.h"
#include "platform/path.h"
#include "text/encoding.h"
#include "text/line_diff.h"
#include "text/page_encoding.h"
#include "text/sjis.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace {

// A folder or file named on the command line as the absolute path the
// listing gives, so that a page named there is found among the listed ones.
std::optional<std::string> AbsolutePath(const std::string& sjisPath)
{
    std::error_code ec;
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(path::NativePath(sjisPath)), ec).lexically_normal();
    if (ec)
        return std::nullopt;
    std::string native = absolute.string();
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return path::ProgramText(native);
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


void ShowProgress(int index, int count, const std::string& pagePath)
{
    PrintLine(StandardStream::error, "[" + std::to_string(index + 1) + "/" + std::to_string(count) + "] " + pagePath);
}

// The diff of the page's bytes; its two header lines name the page in
// Shift-JIS, the rest is in the page's own encoding.
void PrintDiff(const std::string& path, const PagePreview& preview)
{
    const std::string diff = UnifiedDiff(preview.oldText, preview.newText, path, path);
    const std::size_t headerEnd = diff.find('\n', diff.find('\n') + 1) + 1;
    const PageEncoding encoding = DetectPageEncoding(preview.oldText).encoding.value_or(PageEncoding::ShiftJis);
    PrintDisplayed(StandardStream::output, diff.substr(0, headerEnd));
    PrintPageText(StandardStream::output, std::string_view(diff).substr(headerEnd), encoding);
}

void PrintCopies(const PagePreview& preview)
{
    for (const CPictureCopiesHeld::Copy& copy : preview.pictureCopies)
        PrintLine(StandardStream::output, Sjis("  画像のコピー: ") + copy.picture + " -> " + copy.target);
}

int DryRun(const std::vector<std::string>& pages, const CProductList& catalogue, const CPluginSettings& settings,
           const std::string& siteRoot, bool showDiff)
{
    const bool progress = IsTerminal(StandardStream::error);
    CSitePreview site(catalogue, settings, siteRoot);
    int changing = 0;
    int failed = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& path = pages[i];
        if (progress)
            ShowProgress(static_cast<int>(i), static_cast<int>(pages.size()), path);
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
            PrintLine(StandardStream::output, Sjis("更新できないページ: ") + path);
            PrintLine(StandardStream::output, "  " + preview.report);
            PrintCopies(preview);
            continue;
        }
        if (!preview.WouldChange())
            continue;
        ++changing;
        PrintLine(StandardStream::output, Sjis("変わるページ: ") + path);
        for (const std::string& id : preview.updatedProducts)
            PrintLine(StandardStream::output, Sjis("  商品番号 ") + id);
        PrintCopies(preview);
        // What the report says besides the products (a picture left uncopied).
        std::string rest = preview.report;
        for (const std::string& id : preview.updatedProducts)
            rest = sjis::ReplaceAll(rest, UpdatedProductMessage(id), "");
        if (!rest.empty())
            PrintLine(StandardStream::output, "  " + rest);
        if (showDiff)
            PrintDiff(path, preview);
    }
    if (progress)
        PrintLine(StandardStream::error, Sjis("変わるページ ") + std::to_string(changing) + Sjis("件、更新できないページ ") +
                                             std::to_string(failed) + Sjis("件(") + std::to_string(pages.size()) +
                                             Sjis("ページ中)"));
    if (failed > 0)
        return kExitFailure;
    return changing > 0 ? kExitWouldChange : kExitSuccess;
}

} // namespace

int UpdateSite(CRunContext& context, const std::string& siteFolder, const std::vector<std::string>& pages,
               const UpdateOptions& options)
{
    const std::optional<std::string> root = AbsolutePath(siteFolder);
    if (!root) {
        PrintError(siteFolder + Sjis(": フォルダが見つかりません"));
        return kExitFailure;
    }
    const std::optional<std::vector<std::string>> chosen = ChoosePages(*root, pages);
    if (!chosen)
        return kExitFailure;

    const std::unique_ptr<CProductList> catalogue = LoadProgramCatalogue();
    if (options.dryRun)
        return DryRun(*chosen, *catalogue, *context.GetSettings(), *root, options.diff);

    // The windowed run refuses to start without a ticked page; here an empty
    // folder is simply a run with nothing to do.
    const PagesRunResult result =
        UpdatePages(*chosen, *catalogue, *context.GetSettings(), *root, *context.GetLog(),
                    IsTerminal(StandardStream::error) ? PageProgress(ShowProgress) : PageProgress());
    return result.failedPages > 0 || result.siteBusy ? kExitFailure : kExitSuccess;
}
