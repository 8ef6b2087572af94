#pragma once
// The folder of the running executable, where the program keeps its files
// (product file, log file, profile, templates).

#include <string>

// The folder with a trailing separator, as Shift-JIS text; worked out on the
// first successful call and kept. Empty when the executable's path cannot be
// found (the next call tries again).
std::string GetProgramFolder();

// Makes GetProgramFolder return `sjisFolder` (a separator is added when
// missing) instead of the executable's folder: a command-line program told to
// work on the files of another program folder. An empty text goes back to the
// executable's folder.
void UseProgramFolder(const std::string& sjisFolder);

// Test seam: makes GetProgramFolder return `sjisFolder` (a separator is added
// when missing); an empty text goes back to the executable's folder. The
// program itself never calls this.
void SetProgramFolderForTesting(const std::string& sjisFolder);
