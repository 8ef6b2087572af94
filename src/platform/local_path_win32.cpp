#include "platform/local_path.h"

#include "text/sjis.h"

namespace path {

// Windows writes its paths with backslashes, drives and shares alike; a path
// with slashes only ("C:/pics/a.jpg", "/img/a.jpg") is taken as written for
// the web.
bool IsLocalPath(const std::string& sjisPath)
{
    return sjis::FindFirstOf(sjisPath, "\\") != sjis::npos;
}

} // namespace path
