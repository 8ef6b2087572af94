#pragma once
// The page files a page update run offers for a folder of saved pages.

#include <string>
#include <vector>

// Every file below `folder` (a Shift-JIS path) whose full path, lower-cased,
// holds ".htm" (".html" and "x.htm.bak" included, and every file of a folder
// named so), as full paths in their own case. Subfolders are listed where
// the folder search meets them, depth first, in the order the file system
// returns the entries; the caller sorts.
//
// Left out: folders reached through a symbolic link (a link back up the tree
// would never end), the temporary files an interrupted atomic rewrite of a
// page can leave beside it, entries that are no regular file (a named pipe
// would block the run that reads it), and names that Shift-JIS cannot
// spell. A folder that cannot be read adds nothing.
std::vector<std::string> ListPageFiles(const std::string& folder);

// True when the lower-cased `sjisPath` holds ".htm".
bool IsPageFilePath(const std::string& sjisPath);

// Puts page paths into the order the file selection list shows them in:
// alphabetical ignoring ASCII letter case, equal ones as they came.
void SortPageFiles(std::vector<std::string>& pages);
