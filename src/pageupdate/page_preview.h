#pragma once
// A trial of the page update on one page: what the update would make of it,
// with nothing written, no picture copied and no flag cleared.

#include "catalogue/product_list.h"
#include "pageupdate/picture_source.h"

#include <string>
#include <vector>

struct PagePreview {
    bool failed = false;        // a product failed: the update would leave the page as it is
    std::string report;         // the report the update would log for the page
    std::string oldText;        // the page as it is
    std::string newText;        // the page as the update would write it
    std::vector<std::string> updatedProducts; // the products whose blocks would change
    std::vector<CPictureCopiesHeld::Copy> pictureCopies; // pictures the update would copy into the site

    bool WouldChange() const { return !failed && (oldText != newText || !pictureCopies.empty()); }
};

// Throws CFileException where the update would: a page or a picture that
// cannot be read.
PagePreview PreviewPageUpdate(const std::string& pagePath, const CProductList& catalogue, const std::string& siteRoot);
