#pragma once
// The picture of a product block inside a saved page: the source its first
// image tag gets when the block is regenerated, and the copy of the product's
// picture into the site that the new source then names.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// True when `source` was written for this computer rather than for the site,
// as insertion writes a picture's own path: this platform's rule
// (path::IsLocalPath). A site-root source such as "/img/a.jpg" whose folder
// is not on this computer is a site path.
bool IsLocalPictureSource(const std::string& source);

// True when `source` does not lie below the page's folder: it has a scheme
// ("http:"), a drive ("C:"), or begins with a separator ("//host/", "/img/").
bool IsAbsolutePictureSource(const std::string& source);

// True for a path from the root of the site: one slash first ("/img/a.jpg"),
// not two (a URL without its scheme).
bool IsSiteRootPictureSource(const std::string& source);

// The file name of a stored picture path: everything after its last
// backslash, slash or drive colon.
std::string PictureFileName(const std::string& image);

// Where the picture named by the relative `source` lies for a page at
// `pagePath`: the page's folder (the current folder when the path has no
// separator) joined with `source` in this platform's separators.
std::string PictureTarget(const std::string& pagePath, const std::string& source);

// What a run over many pages remembers of the pictures while it lasts: the
// product pictures it has found readable, and the files beside the pages that
// it has found or copied, so that twenty blocks showing one picture cost one
// check, not twenty. UpdatePictureSource consults the newest one that
// exists; without one, every call checks afresh.
class CPictureMemory {
public:
    CPictureMemory();
    ~CPictureMemory();
    CPictureMemory(const CPictureMemory&) = delete;
    CPictureMemory& operator=(const CPictureMemory&) = delete;

    static CPictureMemory* Current();

    bool IsReadable(const std::string& picture) const { return m_readable.contains(picture); }
    void NoteReadable(const std::string& picture) { m_readable.insert(picture); }
    bool IsPresent(const std::string& target) const { return m_present.contains(target); }
    void NotePresent(const std::string& target) { m_present.insert(target); }
    // path::RealPath of a folder, resolved once in the run: the thousands of
    // pictures of a site lie in a few folders, and each resolution costs a
    // system call per part of the path.
    const std::string& RealFolder(const std::string& folder);

private:
    std::unordered_set<std::string> m_readable;
    std::unordered_set<std::string> m_present;
    std::unordered_map<std::string, std::string> m_realFolders;
    CPictureMemory* m_pPrevious;
};

struct PictureSourceUpdate {
    std::string source; // the image tag's new source
    // Not empty when the source names a place outside the site folder: the
    // picture belongs there but was not copied.
    std::string uncopiedTarget;
    // Not empty when the picture was not copied because it is no picture
    // (by its first bytes) or no regular file: the report's line saying so.
    std::string note;
};

// The new source of an image tag whose source was `oldSource`, for a product
// whose picture is `image` and a page at `pagePath` in the site whose root
// folder is `siteRoot`. A relative source keeps its folder and takes the
// picture's file name, and so does a site-root source, which names a place
// below `siteRoot` (below the page's own folder when `siteRoot` is empty).
// The picture is copied to that place when no file of that name exists yet
// (an existing file is never replaced), unless `siteRoot` is given and the
// place lies outside it (links resolved), or the picture is no regular file
// or not a JPEG, PNG, GIF, BMP or WebP picture by its first bytes. The copy
// takes the name only once it is whole. Throws CFileException when the picture cannot be
// opened or read, or the copy cannot be created or written.
PictureSourceUpdate UpdatePictureSource(const std::string& oldSource, const std::string& image,
                                        const std::string& pagePath, const std::string& siteRoot = {});

// While one lives, UpdatePictureSource copies no picture: it notes each copy
// it would make instead (once per target), so that a trial run of the update
// leaves the site as it was. The picture is still opened, as a real run opens
// it. One at a time, on one thread.
class CPictureCopiesHeld {
public:
    struct Copy {
        std::string picture;
        std::string target;
    };

    CPictureCopiesHeld();
    ~CPictureCopiesHeld();
    CPictureCopiesHeld(const CPictureCopiesHeld&) = delete;
    CPictureCopiesHeld& operator=(const CPictureCopiesHeld&) = delete;

    const std::vector<Copy>& Copies() const { return m_copies; }
    // True when the copy to `target` has been noted.
    bool Holds(const std::string& target) const;
    void Note(const std::string& picture, const std::string& target);

private:
    std::vector<Copy> m_copies;
    CPictureCopiesHeld* m_pPrevious;
};
