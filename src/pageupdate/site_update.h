#pragma once
// Bringing many page files up to date in one run, as the page update run does
// for the pages the user ticked. Each page gets what UpdatePageFile gives it, and each page on disk is always its
// whole old or its whole new content, but the run pays a few flushes in all
// instead of two per page: the new pages are written beside the old ones
// and put in place together by Finish. The catalogue is indexed once, and
// each picture checked once.

#include "catalogue/product_list.h"
#include "pageupdate/page_update.h"
#include "pageupdate/picture_source.h"
#include "platform/atomic_file.h"

#include <string>

class CSiteUpdate {
public:
    // The catalogue's flags change; its products must not be added, removed
    // or renumbered until Finish.
    CSiteUpdate(CProductList& catalogue, const CPluginSettings& settings, std::string siteRoot);
    // Pages not yet finished keep their old content.
    ~CSiteUpdate();
    CSiteUpdate(const CSiteUpdate&) = delete;
    CSiteUpdate& operator=(const CSiteUpdate&) = delete;

    // Updates one page and writes its new content beside it. False, writing
    // nothing, when a product failed (the log says why). Throws
    // CFileException on a file error, after putting the pages updated before
    // it in place: the run ends there, with those pages on disk.
    // A page whose bytes would not change is not written again; its report
    // (when it has one) says so.
    bool UpdatePage(const std::string& pagePath, std::string& log);

    // Puts every updated page in place and on the disk, then clears the
    // products' pageUpdatePending flags when any page was updated. Throws
    // CFileException when that fails.
    void Finish();

private:
    CProductList& m_catalogue;
    const CPluginSettings& m_settings;
    std::string m_strSiteRoot;
    CCatalogueIndex m_index;
    CAtomicFileBatch m_pages;
    CPictureMemory m_pictures;
    bool m_bAnyPageUpdated = false;
};
