/*
 * Takes Shift-JIS paths apart, joins and compares them, and converts them to and from the file
 * system's text. The splitting functions all rest on LastSeparator, whose search steps over
 * double-byte characters. Questions that need whole path components or the disk go through
 * NativePath or FileSystemPath to std::filesystem, and answers come back through ProgramTextOf.
 */
#include "platform/path.h"

#include "text/encoding.h"
#include "text/sjis.h"

#include <filesystem>

namespace path {

std::string ToPlatformSeparators(std::string_view sjisPath)
{
    std::string out(sjisPath);
    // A plain byte search would also hit the second byte of some Shift-JIS characters, which can
    // equal a backslash, and ruin them.
    for (std::size_t pos = sjis::FindFirstOf(out, "\\/", 0); pos != sjis::npos;
         pos = sjis::FindFirstOf(out, "\\/", pos + 1))
        out[pos] = kSeparator;
    return out;
}

std::size_t LastSeparator(std::string_view sjisPath)
{
    return sjis::FindLastOf(sjisPath, kSeparators);
}

std::string Folder(std::string_view sjisPath)
{
    const std::size_t sep = LastSeparator(sjisPath);
    if (sep == sjis::npos)
        return {};
    // The separator is the root itself here; cutting it off would turn "/a" into a relative path.
    if (sep == 0)
        return std::string(1, kSeparator);
    return std::string(sjisPath.substr(0, sep));
}

std::string FileName(std::string_view sjisPath)
{
    const std::size_t sep = LastSeparator(sjisPath);
    return std::string(sep == sjis::npos ? sjisPath : sjisPath.substr(sep + 1));
}

std::string Join(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    // An empty folder adds no separator, so a bare name stays relative.
    if (!out.empty() && LastSeparator(out) != out.size() - 1)
        out += kSeparator;
    out.append(name);
    return out;
}

bool IsInsideFolder(std::string_view folder, std::string_view sjisPath)
{
    namespace fs = std::filesystem;
    // Native paths: a backslash inside a double-byte character is no
    // separator there.
    const fs::path outer = fs::path(NativePath(folder)).lexically_normal();
    const fs::path inner = fs::path(NativePath(sjisPath)).lexically_normal();
    auto in = inner.begin();
    for (auto out = outer.begin(); out != outer.end(); ++out) {
        if (out->empty() || *out == ".")
            continue; // the trailing separator of "a/b/"
        // Whole components are compared, so "a/bc" is not inside "a/b". Running out of components
        // first means the path lies above the folder.
        if (in == inner.end() || *in != *out)
            return false;
        ++in;
    }
    // What is left must go down, not up: "a/.." normalises away, but a
    // relative folder's ".." does not.
    return in == inner.end() || *in != "..";
}

std::string NativePath(std::string_view sjisPath)
{
    return sjis::ToUtf8(sjisPath);
}

std::optional<std::string> ProgramText(std::string_view nativeName)
{
    return sjis::FromUtf8(nativeName);
}

std::filesystem::path FileSystemPath(std::string_view sjisPath)
{
    const std::string utf8 = NativePath(sjisPath);
    // The char8_t text tells the library the encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> ProgramTextOf(const std::filesystem::path& name)
{
    const std::u8string utf8 = name.u8string();
    return ProgramText(std::string(utf8.begin(), utf8.end()));
}

std::string RealPath(std::string_view sjisPath)
{
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(FileSystemPath(sjisPath), ec);
    if (ec)
        return std::string(sjisPath);
    // A resolved name that Shift-JIS cannot write also falls back to the path as given.
    return ProgramTextOf(resolved).value_or(std::string(sjisPath));
}

bool IsLink(std::string_view sjisPath)
{
    std::error_code ec;
    // An error, such as a missing file, gives false.
    return std::filesystem::is_symlink(FileSystemPath(sjisPath), ec);
}

std::string WritePlaceOf(std::string_view sjisPath)
{
    return IsLink(sjisPath) ? RealPath(sjisPath) : std::string(sjisPath);
}

} // namespace path
