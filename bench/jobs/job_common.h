#pragma once
// What the whole-process jobs share: the program folder they run in (its
// profile holds the shop's settings), and the report of a job that cannot run.

#include <string>

class CProductList;

namespace bench {

// Makes `folder` the program folder of this process, so that the settings,
// the profile and the template set are read from there.
void UseProgramFolder(const std::string& folder);

// The catalogue in `path`; ends the process with a message when it cannot be read.
CProductList LoadCatalogueOrDie(const std::string& path);

// Writes `bytes` as the whole content of the file at `path`, in pieces of the
// size cat writes; ends the process with a message when it cannot.
void WriteFileOrDie(const std::string& path, const std::string& bytes);

// Ends the process with `message` on standard error and exit code 2.
[[noreturn]] void Fail(const std::string& message);

} // namespace bench
