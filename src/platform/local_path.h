#pragma once
// Whether a path written in a page names a place on this computer, as the
// program writes a product picture's own path into a block at insertion,
// rather than a place on the site (a relative or site-root path, a URL).
// The rule is the platform's (local_path_posix.cpp, local_path_win32.cpp).

#include <string>

namespace path {

// On every platform a path holding a backslash, as Windows writes paths
// ("C:\pics\a.jpg", "\\server\pics\a.jpg", "img\a.jpg"); the web's never do.
// On POSIX also an absolute path, as this computer writes paths, that names
// an existing file or lies in an existing folder other than the root (so that
// a picture moved or deleted since still counts, while "/img/a.jpg" of a site
// whose folder is not on this computer does not).
bool IsLocalPath(const std::string& sjisPath);

} // namespace path
