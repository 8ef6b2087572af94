#include "pageupdate/page_update.h"

#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_error.h"

#include <cerrno>

namespace {

// Replaces the page atomically: a failed or interrupted write leaves the old
// page whole, with its permissions. A page the user made read-only stays
// refused, as an ordinary rewrite would be, although the folder would let a
// new file take its place.
void WritePageFile(const std::string& pagePath, const std::string& page)
{
    if (!IsWritableOrMissing(pagePath))
        throw CFileException(CFileException::writeFailed, pagePath, errno);
    if (!WriteFileAtomically(pagePath, page))
        throw CFileException(CFileException::writeFailed, pagePath, errno);
}

void ClearPageUpdatePending(CProductList& catalogue)
{
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        if (catalogue.Peek(i).GetPageUpdatePending() == 0)
            continue;
        CProduct product = catalogue.GetAt(i);
        product.SetPageUpdatePending(0);
        catalogue.SetAt(i, product);
    }
}

} // namespace

bool UpdatePageFileWith(const std::string& pagePath, CProductList& catalogue, const CPluginSettings& settings,
                        std::string& log, CataloguePass pass, const std::string& siteRoot)
{
    // Whole, NUL bytes and all: pages in encodings that hold NUL bytes must
    // come back as they were outside the blocks.
    std::string page = ReadWholeFile(pagePath);
    if (!pass(page, catalogue, settings, log, pagePath, siteRoot))
        return false;
    // Written even when nothing changed, so that a run touches every page the
    // user picked alike.
    WritePageFile(pagePath, page);
    // Only after the write: when a file fails, every product keeps its mark,
    // so that leaving the product list still warns about pages not updated.
    ClearPageUpdatePending(catalogue);
    return true;
}

bool UpdatePageFile(const std::string& path, CProductList& catalogue, const CPluginSettings& settings, std::string& log,
                    const std::string& siteRoot)
{
    return UpdatePageFileWith(path, catalogue, settings, log, UpdateBlocksOfProductsInPage, siteRoot);
}
