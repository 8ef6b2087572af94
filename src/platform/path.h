#pragma once
// Paths on this platform.
//
// Paths are Shift-JIS text like everything else; NativePath turns one into the
// bytes the file system expects (UTF-8 on Linux) and ProgramText turns a name
// the file system gave back into Shift-JIS. Folder names written with
// backslashes in the program ("template\product\") are turned into this
// platform's separators by ToPlatformSeparators.

#include <optional>
#include <string>
#include <string_view>

namespace path {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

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

// The bytes to hand to the operating system for a Shift-JIS path.
std::string NativePath(std::string_view sjisPath);

// A name read from the file system as Shift-JIS; nothing when it cannot be
// written in Shift-JIS.
std::optional<std::string> ProgramText(std::string_view nativeName);

} // namespace path
