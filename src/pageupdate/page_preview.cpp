#include "pageupdate/page_preview.h"

#include "pageupdate/page_update.h"
#include "pageupdate/update_report.h"
#include "platform/file.h"

PagePreview PreviewPageUpdate(const std::string& pagePath, const CProductList& catalogue, const std::string& siteRoot)
{
    PagePreview preview;
    preview.oldText = ReadWholeFile(pagePath);
    preview.newText = preview.oldText;
    CPictureCopiesHeld held;
    // The pass the update itself runs, on a copy of the text.
    preview.failed = !UpdateBlocksOfProductsInPage(preview.newText, catalogue, preview.report, pagePath, siteRoot);
    if (preview.failed) {
        preview.newText = preview.oldText;
        return preview;
    }
    preview.updatedProducts = ProductsNamedUpdated(preview.report);
    preview.pictureCopies = held.Copies();
    return preview;
}
