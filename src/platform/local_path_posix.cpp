#include "platform/local_path.h"

#include "platform/file.h"
#include "platform/path.h"
#include "text/sjis.h"

namespace path {
namespace {

// The root folder exists on every computer and so tells nothing.
bool IsFolderBelowRoot(const std::string& sjisPath)
{
    return sjisPath.size() > 1 && IsFolder(sjisPath);
}

} // namespace

bool IsLocalPath(const std::string& sjisPath)
{
    if (sjis::FindFirstOf(sjisPath, "\\") != sjis::npos)
        return true;
    // "//host/a.jpg" is a URL without its scheme.
    const bool absolute = !sjisPath.empty() && sjisPath[0] == '/' && (sjisPath.size() == 1 || sjisPath[1] != '/');
    return absolute && (IsRegularFile(sjisPath) || IsFolderBelowRoot(Folder(sjisPath)));
}

} // namespace path
