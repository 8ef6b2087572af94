#include "pageupdate/page_file_listing.h"

#include "platform/atomic_file.h"
#include "platform/path.h"
#include "text/sjis.h"

#include <algorithm>

#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void ListFolder(const std::string& folder, std::vector<std::string>& lines)
{
    std::error_code ec;
    fs::directory_iterator it(path::FileSystemPath(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A name that Shift-JIS cannot spell cannot be opened by the program.
        const std::optional<std::string> name = path::ProgramTextOf(it->path().filename());
        if (!name)
            continue;
        const std::string full = path::Join(folder, *name);
        // The entry's own type as the folder listing gives it, where the
        // file system gives one: no call per entry, which matters in the
        // picture folders of a site, thousands of files that are no pages.
        std::error_code typeError;
        const bool link = it->is_symlink(typeError);
        if (typeError)
            continue;
        if (!link && it->is_directory(typeError)) {
            ListFolder(full, lines);
            continue;
        }
        if (typeError || !IsPageFilePath(full) || IsAtomicWriterLeftover(*name))
            continue;
        // A link to a file is listed like the file; a link to a folder is not
        // followed, and a dangling link names nothing to update.
        if (!it->is_regular_file(typeError) || typeError)
            continue;
        lines.push_back(full);
    }
}

} // namespace

bool IsPageFilePath(const std::string& sjisPath)
{
    // "." is never the second byte of a double-byte character, and the bytes
    // behind an ASCII byte start characters of their own, so a byte search
    // for the dot finds every ".htm" that a character search would.
    for (std::size_t dot = sjisPath.find('.'); dot != std::string::npos; dot = sjisPath.find('.', dot + 1)) {
        if (dot + 4 <= sjisPath.size() && LowerAscii(sjisPath[dot + 1]) == 'h' &&
            LowerAscii(sjisPath[dot + 2]) == 't' && LowerAscii(sjisPath[dot + 3]) == 'm')
            return true;
    }
    return false;
}

std::vector<std::string> ListPageFiles(const std::string& folder)
{
    std::vector<std::string> lines;
    ListFolder(folder, lines);
    return lines;
}

void SortPageFiles(std::vector<std::string>& pages)
{
    std::stable_sort(pages.begin(), pages.end(),
                     [](const std::string& a, const std::string& b) { return sjis::CompareIgnoringCase(a, b) < 0; });
}
