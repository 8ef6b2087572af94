#pragma once
// A trial of the page update: what the update would make of each page, with
// nothing written, no picture copied and no flag cleared.

#include "catalogue/product_list.h"
#include "pageupdate/page_update.h"
#include "pageupdate/picture_source.h"

#include <string>
#include <vector>

struct PagePreview {
    bool failed = false;                      // a product failed: the update would leave the page as it is
    std::string report;                       // the report the update would log for the page
    std::string oldText;                      // the page as it is
    std::string newText;                      // the page as the update would write it
    std::vector<std::string> updatedProducts; // the products whose blocks would change
    // Pictures the update would copy into the site for this page (also when
    // a later product of the page fails, as the update copies them).
    std::vector<CPictureCopiesHeld::Copy> pictureCopies;

    bool WouldChange() const { return !failed && (oldText != newText || !pictureCopies.empty()); }
};

// The trial of a run over many pages of one site, as CSiteUpdate runs them:
// a picture the update would copy for one page is there for the pages after
// it.
class CSitePreview {
public:
    CSitePreview(const CProductList& catalogue, const CPluginSettings& settings, std::string siteRoot);

    // Throws CFileException where the update would: a page or a picture that
    // cannot be read, a copy into a folder that is not there.
    PagePreview PreviewPage(const std::string& pagePath);

private:
    const CProductList& m_catalogue;
    const CPluginSettings& m_settings;
    std::string m_strSiteRoot;
    CCatalogueIndex m_index;
    CPictureMemory m_pictures;
    CPictureCopiesHeld m_copies;
};

// The trial of one page alone.
PagePreview PreviewPageUpdate(const std::string& pagePath, const CProductList& catalogue,
                              const CPluginSettings& settings, const std::string& siteRoot);
