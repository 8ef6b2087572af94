#pragma once
// The picture of a product block inside a saved page: the source its first
// image tag gets when the block is regenerated, and the copy of the product's
// picture beside the page that a relative source then names.

#include <string>

// True when `source` was written for this computer rather than for the site:
// it holds a backslash (a Windows path, as insertion writes it there), or, on
// POSIX, it is an absolute path naming an existing file (as insertion writes
// it here). A site-root source such as "/img/a.jpg" that names no local file
// is a site path.
bool IsLocalPictureSource(const std::string& source);

// True when `source` does not lie below the page's folder: it has a scheme
// ("http:"), a drive ("C:"), or begins with a separator ("//host/", "/img/").
bool IsAbsolutePictureSource(const std::string& source);

// The file name of a stored picture path: everything after its last
// backslash, slash or drive colon.
std::string PictureFileName(const std::string& image);

// Where the picture named by the relative `source` lies for a page at
// `pagePath`: the page's folder (the current folder when the path has no
// separator) joined with `source` in this platform's separators.
std::string PictureTarget(const std::string& pagePath, const std::string& source);

// The new source of an image tag whose source was `oldSource`, for a product
// whose picture is `image` and a page at `pagePath`. A site-relative source
// keeps its folder and takes the picture's file name; the picture is copied
// there when no file of that name exists yet (an existing file is never
// replaced). Throws CFileException when the picture cannot be opened or read,
// or the copy cannot be created or written.
std::string UpdatePictureSource(const std::string& oldSource, const std::string& image,
                                const std::string& pagePath);
