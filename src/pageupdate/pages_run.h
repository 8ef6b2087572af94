#pragma once
// The page update run once its pages are chosen, as the windowed program's
// file selection and the command line's update both run it: the opening line,
// every page through the page update in turn, the report of each page that
// has one under the page's path, and the closing lines.

#include "catalogue/product_list.h"
#include "platform/log_sink.h"

#include <functional>
#include <string>
#include <vector>

class CPluginSettings;

struct FailedPage {
    std::string path;
    std::string report; // why, as the log has it
};

struct PagesRunResult {
    int pages = 0;                  // pages handled
    int failedPages = 0;            // pages a product failed in, left as they were
    std::vector<FailedPage> failed; // those pages, in the run's order
    bool siteBusy = false;          // another run was updating the site: nothing was done
};

// Called before each page with its number from 0 and the count.
using PageProgress = std::function<void(int index, int count, const std::string& pagePath)>;

// The pages lie in the site folder `siteRoot`; they are written as
// CSiteUpdate writes them, and the closing lines come once they are all on
// disk. A file error (a page or a picture that cannot be read, a page that
// cannot be written) is raised as CFileException after the lines so far and
// with the pages updated so far in place; the closing lines are not written
// then. One run at a time updates a site: while another holds the site's
// lock (a file in the site folder that the system releases when that run
// ends, also by a crash), the run waits a moment, then says so and does
// nothing.
PagesRunResult UpdatePages(const std::vector<std::string>& pages, CProductList& catalogue,
                           const CPluginSettings& settings, const std::string& siteRoot, ILogSink& log,
                           const PageProgress& progress = {});
