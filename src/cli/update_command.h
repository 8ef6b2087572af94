#pragma once
// update: the page update run over a site folder's pages, or a trial of it.

#include "settings/run_context.h"

#include <string>
#include <vector>

struct UpdateOptions {
    bool dryRun = false; // change nothing; tell what would change
    bool diff = false;   // with dryRun: show each page's change as a unified diff
};

// `pages` empty: every page file the folder offers. The exit code.
int UpdateSite(CRunContext& context, const std::string& siteFolder, const std::vector<std::string>& pages,
               const UpdateOptions& options);
