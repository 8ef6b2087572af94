#include "pageupdate/pages_run.h"

#include "pagegen/product_html.h"
#include "text/encoding.h"

PagesRunResult UpdatePages(const std::vector<std::string>& pages, CProductList& catalogue, const std::string& siteRoot,
                           ILogSink& log, const PageProgress& progress)
{
    PagesRunResult result;
    log.AddLine(Sjis("ホームページの商品情報の更新を開始します。"));
    CProductHtml html;
    for (const std::string& path : pages) {
        if (progress)
            progress(result.pages, static_cast<int>(pages.size()), path);
        std::string report;
        if (!html.UpdatePageFile(path, catalogue, report, siteRoot))
            ++result.failedPages;
        ++result.pages;
        if (!report.empty()) {
            log.AddLine(path);
            log.AddLine(report);
        }
    }
    log.AddLine(Sjis("ホームページの商品情報の更新が完了しました。") + "\r\n");
    log.AddLine(Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n");
    return result;
}
