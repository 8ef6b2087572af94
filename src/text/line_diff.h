#pragma once
// Differences between two texts, line by line, as a unified diff (the form
// diff -u writes and patch reads). Lines compare byte for byte; a line ends
// after its line feed.

#include <string>
#include <string_view>

// "--- oldName", "+++ newName", then the hunks with `context` unchanged lines
// around each change; empty when the texts are equal. A last line without a
// line feed is followed by "\ No newline at end of file".
std::string UnifiedDiff(std::string_view oldText, std::string_view newText, std::string_view oldName,
                        std::string_view newName, int context = 3);
