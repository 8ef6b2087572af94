/*
 * Rewrites a handed-over page in memory, copying each picture named by the absolute path of an
 * existing file into the page's folder, and writes the page once all its src attributes have been
 * gone through.
 */
#include "site_page.h"

#include "platform/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void SaveAsSitePage(const std::string& handOffPath, const std::string& sitePagePath)
{
    std::string page = ReadWholeFile(handOffPath);
    ASSERT_FALSE(page.empty()) << handOffPath << " holds no page";
    const fs::path folder = fs::path(sitePagePath).parent_path();
    const std::string attribute = "src=\"";
    // `at` stays in front of the replaced text, so a shorter file name does not upset the search.
    for (std::size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
        const std::size_t begin = at + attribute.size();
        const std::size_t end = page.find('"', begin);
        ASSERT_NE(end, std::string::npos) << "an unclosed src in " << handOffPath;
        const fs::path picture = page.substr(begin, end - begin);
        if (!picture.is_absolute() || !fs::is_regular_file(picture))
            continue;
        fs::copy_file(picture, folder / picture.filename(), fs::copy_options::overwrite_existing);
        page.replace(begin, end - begin, picture.filename().string());
    }
    // Binary mode keeps the page's line ends as they were.
    std::ofstream out(sitePagePath, std::ios::binary);
    out << page;
    ASSERT_TRUE(out.flush()) << "cannot write " << sitePagePath;
}
