#pragma once
// Paths on this platform.
//
// Paths are Shift-JIS text like everything else; NativePath turns one into
// UTF-8, the bytes the file system takes on Linux and what the standard
// library's paths (std::filesystem) take from narrow text everywhere, and
// ProgramText turns a name from either back into Shift-JIS. (The file calls of
// this layer take Shift-JIS paths themselves.) Folder names written with
// backslashes in the program ("template\product\") are turned into this
// platform's separators by ToPlatformSeparators.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace path {

// The separator this platform writes (a slash on POSIX, a backslash on
// Windows), and every one it reads (Windows takes slashes as well); set by
// the platform's backend (path_separator_posix.cpp, path_separator_win32.cpp).
extern const char kSeparator;
extern const std::string_view kSeparators;

// Backslashes and slashes as this platform's separator; never touches the
// second byte of a double-byte character.
std::string ToPlatformSeparators(std::string_view sjisPath);

// Position of the last separator of this platform (on POSIX '/', on Windows
// '\' or '/'), never inside a double-byte character; npos when there is none.
std::size_t LastSeparator(std::string_view sjisPath);

// The folder part of a path, without its final separator; empty when the path
// holds no separator. For "/a" the folder is "/".
std::string Folder(std::string_view sjisPath);

// Everything after the last separator.
std::string FileName(std::string_view sjisPath);

// `folder` and `name` with exactly one separator between them.
std::string Join(std::string_view folder, std::string_view name);

// True when `sjisPath` names `folder` itself or something below it, with
// "." and ".." taken as written ("a/b/../c" is "a/c"); links are not looked
// at. Both are absolute, or both relative to the same folder.
bool IsInsideFolder(std::string_view folder, std::string_view sjisPath);

// True when `sjisPath` itself is a symbolic link (whatever it points to).
bool IsLink(std::string_view sjisPath);

// The path with every symbolic link on its way resolved and "." and ".."
// taken out, as the system will follow it; a part that does not exist yet
// is kept as written. The path itself when it cannot be resolved.
std::string RealPath(std::string_view sjisPath);

// The place a write to `sjisPath` should replace: where the path finally
// points when it is a symbolic link, so that the link stays a link; the
// path itself otherwise.
std::string WritePlaceOf(std::string_view sjisPath);

// The UTF-8 form of a Shift-JIS path, for the file system on Linux and for
// std::filesystem::path.
std::string NativePath(std::string_view sjisPath);

// A name read from the file system (or std::filesystem::path::string) as
// Shift-JIS; nothing when it cannot be written in Shift-JIS.
std::optional<std::string> ProgramText(std::string_view nativeName);

// A Shift-JIS path as the standard library's path, and a name from one as
// Shift-JIS (nothing when Shift-JIS cannot write it): through UTF-8 text of
// char8_t, which every platform's library reads as UTF-8 (narrow text it may
// read in the system's code page).
std::filesystem::path FileSystemPath(std::string_view sjisPath);
std::optional<std::string> ProgramTextOf(const std::filesystem::path& name);

} // namespace path
