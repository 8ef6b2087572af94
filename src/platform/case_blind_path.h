#pragma once
// Folder and file names that the program writes in one spelling
// ("template\product\", "TEMPLATE\PRODUCT\") name the same entries on a file
// system that tells letter case apart, as they do on one that does not.

#include <string>

// The path of the existing file or folder that `sjisPath` names when the case
// of ASCII letters is disregarded in each of its components, with this
// platform's separators. Where several entries differ only in case, the one
// spelt exactly as written wins, else the first by name. From the first
// component that matches nothing on, the path is kept as written; a trailing
// separator is kept.
std::string ResolvePathIgnoringCase(const std::string& sjisPath);
