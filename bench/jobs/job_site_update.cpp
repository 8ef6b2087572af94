// Brings every page file of a folder up to date with a catalogue, as the page
// update run does for the pages the user ticked, and prints the run's log.
//
//     job_site_update PROGRAM_FOLDER CATALOGUE SITE_FOLDER

#include "job_common.h"

#include "catalogue/product_list.h"
#include "pageupdate/site_update.h"
#include "settings/standalone_context.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The page files of the folder and its subfolders, sorted.
std::vector<std::string> PageFiles(const std::string& folder)
{
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && path.find(".htm") != std::string::npos)
            pages.push_back(path);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        bench::Fail("usage: job_site_update PROGRAM_FOLDER CATALOGUE SITE_FOLDER");
    bench::UseProgramFolder(argv[1]);
    CStandaloneRunContext context;
    CProductList catalogue = bench::LoadCatalogueOrDie(argv[2]);
    const std::vector<std::string> pages = PageFiles(argv[3]);

    std::string out = "start\n";
    CSiteUpdate site(catalogue, *context.GetSettings(), argv[3]);
    for (const std::string& page : pages) {
        std::string log;
        site.UpdatePage(page, log);
        if (!log.empty())
            out += page + "\n" + log + "\n";
    }
    site.Finish();
    out += "done\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
