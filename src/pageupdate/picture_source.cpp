#include "pageupdate/picture_source.h"

#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/local_path.h"
#include "platform/path.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <cerrno>
#include <string_view>

namespace {

CPictureCopiesHeld*& HeldCopies()
{
    static CPictureCopiesHeld* held = nullptr;
    return held;
}

// How many first bytes tell the kinds of picture apart.
constexpr std::size_t kHeadBytes = 12;

// True when `head`, a file's first bytes, is that of a JPEG, PNG, GIF, BMP
// or WebP picture.
bool IsPictureHead(std::string_view head)
{
    return head.starts_with("\xFF\xD8\xFF") || head.starts_with("\x89PNG\r\n\x1A\n") || head.starts_with("GIF87a") ||
           head.starts_with("GIF89a") || head.starts_with("BM") ||
           (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP");
}

// Copies `head` and the rest of `picture` to `target`, through a temporary
// file that takes the name only once it is whole: a killed run never leaves
// a cut picture under the name, which later runs would keep for ever. A file
// that turns up at `target` in the meantime is kept as it is.
void CopyIntoNewFile(CFile& picture, const std::string& head, const std::string& target)
{
    CAtomicFileWriter copy(target);
    if (!copy.Open())
        throw CFileException(CFileException::openFailed, target, errno);
    copy.Write(head);
    char buffer[65536];
    for (std::size_t n = picture.Read(buffer, sizeof buffer); n > 0; n = picture.Read(buffer, sizeof buffer))
        copy.File().Write(buffer, n);
    copy.CommitIfAbsent();
}

std::string NotCopiedNote(const std::string& image, const char* why)
{
    return Sjis("  画像「") + image + Sjis("」は") + Sjis(why) + Sjis("ため、コピーしませんでした。") + "\r\n";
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

namespace {

std::string RealSiteRoot(CPictureMemory* memory, const std::string& siteRoot)
{
    return memory ? memory->RealFolder(siteRoot) : path::RealPath(siteRoot);
}

// path::RealPath of a picture's target: its folder's real path, resolved once
// in the run, and its name, unless the name is itself a link or "." or "..".
std::string RealTarget(CPictureMemory* memory, const std::string& target)
{
    const std::string name = path::FileName(target);
    if (!memory || name.empty() || name == "." || name == ".." || path::IsLink(target))
        return path::RealPath(target);
    return path::Join(memory->RealFolder(path::Folder(target)), name);
}

} // namespace

const std::string& CPictureMemory::RealFolder(const std::string& folder)
{
    const auto [found, added] = m_realFolders.try_emplace(folder);
    if (added)
        found->second = path::RealPath(folder);
    return found->second;
}

PictureSourceUpdate UpdatePictureSource(const std::string& oldSource, const std::string& image,
                                        const std::string& pagePath, const std::string& siteRoot)
{
    if (IsLocalPictureSource(oldSource))
        return {image, {}, {}};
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
    // A device or a FIFO is not even opened: opening a FIFO waits for a
    // writer, for ever.
    const bool known = memory && memory->IsReadable(image);
    const bool special = !known && PathExists(image) && !IsRegularFile(image);
    if (!special && !known) {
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
    // folder the user gave it, nor a folder of the site that is a link to
    // somewhere else.
    if (!siteRoot.empty() && !path::IsInsideFolder(RealSiteRoot(memory, siteRoot), RealTarget(memory, target))) {
        update.uncopiedTarget = target;
        return update;
    }
    // The system would end the name at a NUL byte (pages keep theirs) and
    // create a file of another name; no file can have this one.
    if (target.find('\0') != std::string::npos)
        throw CFileException(CFileException::openFailed, target, EINVAL);
    if (!PathExists(target)) {
        // Only a picture goes into the site: no device (which would fill the
        // disk), FIFO (which would hang the run) or other file the owner
        // keeps. A trial run tells the same.
        if (special) {
            update.note = NotCopiedNote(image, "通常のファイルではない");
            return update;
        }
        if (!picture.IsOpen())
            openPicture();
        std::string head(kHeadBytes, '\0');
        head.resize(picture.Read(head.data(), head.size()));
        if (!IsPictureHead(head)) {
            update.note = NotCopiedNote(image, "JPEG、PNG、GIF、BMP、WebP のいずれの画像でもない");
            return update;
        }
        if (CPictureCopiesHeld* held = HeldCopies()) {
            // The copy would fail where its folder is missing (or is no folder).
            if (!held->Holds(target) && !IsFolder(path::Folder(target)))
                throw CFileException(CFileException::openFailed, target, ENOENT);
            held->Note(image, target);
        } else {
            CopyIntoNewFile(picture, head, target);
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
