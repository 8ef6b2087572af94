#include "pageupdate/site_update.h"

#include "platform/file.h"
#include "platform/file_error.h"
#include "text/encoding.h"

#include <cerrno>

CSiteUpdate::CSiteUpdate(CProductList& catalogue, const CPluginSettings& settings, std::string siteRoot)
    : m_catalogue(catalogue), m_settings(settings), m_strSiteRoot(std::move(siteRoot)), m_index(catalogue)
{
}

CSiteUpdate::~CSiteUpdate() = default;

bool CSiteUpdate::UpdatePage(const std::string& pagePath, std::string& log)
{
    try {
        // Whole, NUL bytes and all, as UpdatePageFile reads it.
        std::string page = ReadWholeFile(pagePath);
        const std::string before = page;
        if (!UpdateBlocksOfProductsInPage(page, m_catalogue, m_index, m_settings, log, pagePath, m_strSiteRoot))
            return false;
        // A page the user made read-only stays refused, as an ordinary
        // rewrite would be, although the folder would let a new file take
        // its place.
        if (!IsWritableOrMissing(pagePath))
            throw CFileException(CFileException::writeFailed, pagePath, errno);
        // A page whose bytes stay the same keeps its file, date and all, so
        // that a tool uploading changed files uploads only those.
        if (page == before) {
            if (!log.empty())
                log += Sjis("  ページの内容は変わらないため、ファイルは書き換えませんでした。") + "\r\n";
        } else {
            m_pages.Add(pagePath, page);
        }
        m_bAnyPageUpdated = true;
        return true;
    } catch (const CFileException&) {
        // The pages before this one were reported updated: they go to disk
        // before the error ends the run.
        Finish();
        throw;
    }
}

void CSiteUpdate::Finish()
{
    m_pages.Commit();
    if (!m_bAnyPageUpdated)
        return;
    m_bAnyPageUpdated = false;
    // Only once the pages are in place: when the run fails before, every
    // product keeps its mark, so that leaving the product list still warns
    // about pages not updated.
    for (int i = 0; i < m_catalogue.GetCount(); ++i) {
        if (m_catalogue.Peek(i).GetPageUpdatePending() == 0)
            continue;
        CProduct product = m_catalogue.GetAt(i);
        product.SetPageUpdatePending(0);
        m_catalogue.SetAt(i, std::move(product));
    }
}
