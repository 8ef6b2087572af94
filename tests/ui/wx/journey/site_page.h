#pragma once
// The page editor's part of the journey: the owner saves the page the
// program handed over as a page of the shop's site.

#include <string>

// Saves the page in the file `handOffPath` as `sitePagePath`, as a page
// editor saves a page with pictures into a site: each picture the page shows
// from a file on this computer (an absolute path) is copied beside the page
// and named by its file name alone. Everything else stays byte for byte.
void SaveAsSitePage(const std::string& handOffPath, const std::string& sitePagePath);
