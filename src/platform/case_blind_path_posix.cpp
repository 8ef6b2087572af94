/*
 * Finds the on-disk spelling of a path by walking it one component at a time from the left. Each
 * component is tried as written, and its folder is listed only when that fails. What has been
 * resolved so far is the folder searched for the next component, so one wrong-case folder does not
 * spoil the rest.
 */
#include "platform/case_blind_path.h"

#include "platform/path.h"
#include "text/sjis.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

bool Exists(const std::string& sjisPath)
{
    // The error_code overload keeps a folder that cannot be searched from throwing; it counts as
    // absent.
    std::error_code ec;
    return std::filesystem::exists(path::FileSystemPath(sjisPath), ec);
}

// The name of the entry of `folder` that equals `name` but for letter case.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(path::FileSystemPath(folder.empty() ? std::string(".") : folder), ec);
    std::optional<std::string> best;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::optional<std::string> entry = path::ProgramTextOf(it->path().filename());
        // Directory order is unspecified, so the smallest name is kept to make the choice
        // repeatable: of "A.jpg" and "a.jpg", "A.jpg" wins.
        if (entry && sjis::EqualIgnoringCase(*entry, name) && (!best || *entry < *best))
            best = entry;
    }
    return best;
}

} // namespace

std::string ResolvePathIgnoringCase(const std::string& sjisPath)
{
    const std::string written = path::ToPlatformSeparators(sjisPath);
    if (written.empty() || Exists(written))
        return written;

    // '/' is never the second byte of a double-byte character, so the
    // components can be cut at every one.
    std::string resolved;
    std::size_t pos = 0;
    if (written[0] == path::kSeparator) {
        resolved = std::string(1, path::kSeparator);
        pos = 1;
    }
    while (pos < written.size()) {
        std::size_t end = written.find(path::kSeparator, pos);
        if (end == std::string::npos)
            end = written.size();
        const std::string component = written.substr(pos, end - pos);
        std::string next = resolved.empty() ? component : path::Join(resolved, component);
        // Doubled separators give empty components, and a directory listing omits "." and "..", so
        // none of these is looked up.
        if (!component.empty() && component != "." && component != ".." && !Exists(next)) {
            const std::optional<std::string> entry = FindEntryIgnoringCase(resolved, component);
            if (!entry)
                return resolved.empty() ? written : path::Join(resolved, written.substr(pos));
            next = resolved.empty() ? *entry : path::Join(resolved, *entry);
        }
        resolved = std::move(next);
        pos = end + 1;
    }
    // The loop drops the final separator: "IMG/" leaves "img".
    if (written.back() == path::kSeparator && resolved.back() != path::kSeparator)
        resolved += path::kSeparator;
    return resolved;
}
