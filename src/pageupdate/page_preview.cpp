#include "pageupdate/page_preview.h"

#include "pageupdate/update_report.h"
#include "platform/file.h"

CSitePreview::CSitePreview(const CProductList& catalogue, const CPluginSettings& settings, std::string siteRoot)
    : m_catalogue(catalogue), m_settings(settings), m_strSiteRoot(std::move(siteRoot)), m_index(catalogue)
{
}

PagePreview CSitePreview::PreviewPage(const std::string& pagePath)
{
    PagePreview preview;
    preview.oldText = ReadWholeFile(pagePath);
    preview.newText = preview.oldText;
    const std::size_t copiesBefore = m_copies.Copies().size();
    // The pass the update itself runs, on a copy of the text.
    preview.failed = !UpdateBlocksOfProductsInPage(preview.newText, m_catalogue, m_index, m_settings, preview.report,
                                                   pagePath, m_strSiteRoot);
    preview.pictureCopies.assign(m_copies.Copies().begin() + static_cast<std::ptrdiff_t>(copiesBefore),
                                 m_copies.Copies().end());
    if (preview.failed) {
        preview.newText = preview.oldText;
        return preview;
    }
    preview.updatedProducts = ProductsNamedUpdated(preview.report);
    return preview;
}

PagePreview PreviewPageUpdate(const std::string& pagePath, const CProductList& catalogue,
                              const CPluginSettings& settings, const std::string& siteRoot)
{
    return CSitePreview(catalogue, settings, siteRoot).PreviewPage(pagePath);
}
