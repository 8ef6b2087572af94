#include "pageupdate/pages_run.h"

#include "pageupdate/site_update.h"
#include "platform/file_error.h"
#include "platform/file_lock.h"
#include "platform/log_file.h"
#include "platform/path.h"
#include "text/encoding.h"

namespace {

// The file whose lock stands for the whole site: hidden, and no page.
const char* const kSiteLockName = ".vitrine-update";

// A file error that ends the run is said in the log too, where the owner
// reads the run's progress; the error itself goes on to end the run. A log
// that cannot be written says nothing more.
void LogFileError(ILogSink& log, const CFileException& error)
{
    if (error.GetFileName() == GetLogFilePath())
        return;
    try {
        log.AddLine(error.Describe());
        log.AddLine(Sjis("ホームページの商品情報の更新を中断しました。") + "\r\n");
    } catch (const CFileException&) {
    }
}

} // namespace

PagesRunResult UpdatePages(const std::vector<std::string>& pages, CProductList& catalogue,
                           const CPluginSettings& settings, const std::string& siteRoot, ILogSink& log,
                           const PageProgress& progress)
{
    PagesRunResult result;
    // Two runs side by side would each clean up what they take for the
    // other's leftovers, and write the same pages.
    CFileLock siteLock;
    if (siteLock.Acquire(path::Join(siteRoot, kSiteLockName)) == CFileLock::Outcome::heldByOther) {
        const std::string holder = siteLock.GetHolder().empty() ? Sjis("別のプログラム") : siteLock.GetHolder();
        log.AddLine(Sjis("このフォルダのページは ") + holder +
                    Sjis(" が更新中のため、更新しませんでした。その更新が終わってから、やり直してください。"));
        result.siteBusy = true;
        return result;
    }
    log.AddLine(Sjis("ホームページの商品情報の更新を開始します。"));
    CSiteUpdate site(catalogue, settings, siteRoot);
    try {
        for (const std::string& path : pages) {
            if (progress)
                progress(result.pages, static_cast<int>(pages.size()), path);
            // A file error ends the run here, with the pages updated so far put
            // in place.
            std::string report;
            if (!site.UpdatePage(path, report)) {
                ++result.failedPages;
                result.failed.push_back({path, report});
            }
            ++result.pages;
            if (!report.empty()) {
                log.AddLine(path);
                log.AddLine(report);
            }
        }
        // The closing lines only once every page reported updated is on disk.
        site.Finish();
    } catch (const CFileException& error) {
        LogFileError(log, error);
        throw;
    }
    log.AddLine(Sjis("ホームページの商品情報の更新が完了しました。") + "\r\n");
    log.AddLine(Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n");
    return result;
}
