#include "pageupdate/picture_source.h"

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/local_path.h"
#include "platform/path.h"
#include "text/sjis.h"

#include <cerrno>

namespace {

CPictureCopiesHeld*& HeldCopies()
{
    static CPictureCopiesHeld* held = nullptr;
    return held;
}

// Copies the rest of `picture` into a new file at `target`. A file that turns
// up at `target` in the meantime is kept as it is. A copy that fails half way
// is removed, so that a later update does not take the broken file for the
// picture and keep it for ever.
void CopyIntoNewFile(CFile& picture, const std::string& target)
{
    CFile copy;
    if (!copy.Open(target, CFile::modeWrite | CFile::modeCreate | CFile::modeExclusive)) {
        if (errno == EEXIST)
            return;
        throw CFileException(CFileException::openFailed, target, errno);
    }
    try {
        char buffer[65536];
        for (std::size_t n = picture.Read(buffer, sizeof buffer); n > 0; n = picture.Read(buffer, sizeof buffer))
            copy.Write(buffer, n);
        copy.Close();
    } catch (...) {
        try {
            copy.Close();
        } catch (const CFileException&) {
        }
        RemoveFile(target);
        throw;
    }
}

} // namespace

namespace {

// The memory of the run in progress; runs do not run at the same time on
// one thread.
thread_local CPictureMemory* g_pPictureMemory = nullptr;

} // namespace

CPictureMemory::CPictureMemory() : m_pPrevious(g_pPictureMemory)
{
    g_pPictureMemory = this;
}

CPictureMemory::~CPictureMemory()
{
    g_pPictureMemory = m_pPrevious;
}

CPictureMemory* CPictureMemory::Current()
{
    return g_pPictureMemory;
}

bool IsLocalPictureSource(const std::string& source)
{
    return path::IsLocalPath(source);
}

bool IsSiteRootPictureSource(const std::string& source)
{
    return !source.empty() && source[0] == '/' && (source.size() == 1 || source[1] != '/');
}

bool IsAbsolutePictureSource(const std::string& source)
{
    if (!source.empty() && (source[0] == '/' || source[0] == '\\'))
        return true;
    // A colon before the first slash ends a scheme or a drive letter.
    const std::size_t colon = sjis::FindFirstOf(source, ":/");
    return colon != sjis::npos && source[colon] == ':';
}

std::string PictureFileName(const std::string& image)
{
    const std::size_t cut = sjis::FindLastOf(image, "\\/:");
    return cut == sjis::npos ? image : image.substr(cut + 1);
}

std::string PictureTarget(const std::string& pagePath, const std::string& source)
{
    return path::Join(path::Folder(pagePath), path::ToPlatformSeparators(source));
}

PictureSourceUpdate UpdatePictureSource(const std::string& oldSource, const std::string& image,
                                        const std::string& pagePath, const std::string& siteRoot)
{
    if (IsLocalPictureSource(oldSource))
        return {image, {}};
    if (image.empty())
        return {};

    // The picture is opened before anything else is decided: a product whose
    // picture is gone must stop the update rather than leave a page that
    // names a missing file. Once in a run is enough.
    CPictureMemory* memory = CPictureMemory::Current();
    CFile picture;
    const auto openPicture = [&] {
        if (!picture.Open(image, CFile::modeRead))
            throw CFileException(CFileException::openFailed, image, errno);
    };
    if (!memory || !memory->IsReadable(image)) {
        openPicture();
        if (memory)
            memory->NoteReadable(image);
    }

    const std::size_t slash = sjis::FindLastOf(oldSource, "/");
    PictureSourceUpdate update;
    update.source = slash == sjis::npos ? std::string() : oldSource.substr(0, slash + 1);
    update.source += PictureFileName(image);

    // A URL or another drive is not ours to fill; a site-root path lies below
    // the site's folder, and a relative one below the page's.
    std::string target;
    if (IsSiteRootPictureSource(update.source)) {
        const std::string root = siteRoot.empty() ? path::Folder(pagePath) : siteRoot;
        target = path::Join(root, path::ToPlatformSeparators(update.source.substr(1)));
    } else if (!IsAbsolutePictureSource(update.source)) {
        target = PictureTarget(pagePath, update.source);
    } else {
        return update;
    }
    // Found or copied earlier in the run, after the checks below.
    if (memory && memory->IsPresent(target))
        return update;
    // "../../elsewhere/a.jpg" must not make the update write outside the
    // folder the user gave it.
    if (!siteRoot.empty() && !path::IsInsideFolder(siteRoot, target)) {
        update.uncopiedTarget = target;
        return update;
    }
    // The system would end the name at a NUL byte (pages keep theirs) and
    // create a file of another name; no file can have this one.
    if (target.find('\0') != std::string::npos)
        throw CFileException(CFileException::openFailed, target, EINVAL);
    if (!PathExists(target)) {
        if (CPictureCopiesHeld* held = HeldCopies()) {
            // The copy would fail where its folder is missing (or is no folder).
            if (!held->Holds(target) && !IsFolder(path::Folder(target)))
                throw CFileException(CFileException::openFailed, target, ENOENT);
            held->Note(image, target);
        } else {
            if (!picture.IsOpen())
                openPicture();
            CopyIntoNewFile(picture, target);
        }
    }
    if (memory)
        memory->NotePresent(target);
    return update;
}

CPictureCopiesHeld::CPictureCopiesHeld() : m_pPrevious(HeldCopies())
{
    HeldCopies() = this;
}

CPictureCopiesHeld::~CPictureCopiesHeld()
{
    HeldCopies() = m_pPrevious;
}

bool CPictureCopiesHeld::Holds(const std::string& target) const
{
    for (const Copy& copy : m_copies)
        if (copy.target == target)
            return true;
    return false;
}

void CPictureCopiesHeld::Note(const std::string& picture, const std::string& target)
{
    if (!Holds(target))
        m_copies.push_back({picture, target});
}
