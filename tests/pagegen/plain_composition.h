#pragma once
// Page composition the plain way: every block searches the whole page from its
// start. Slow, and obviously right; the composer and the removal of free
// sections must give exactly what these give. Shared by the randomised tests
// and the fuzz target.

#include <string>
#include <vector>

struct PlainOutcome {
    std::string page;
    // One entry per message box: "format" for a layout without a whole item
    // section, "store" for a section without "%SHOHIN%".
    std::vector<std::string> messages;
};

// Places `block` into the next free item section of `out.page`, appending a
// copy of `layout` when none is left.
void PlainPlace(const std::string& layout, PlainOutcome& out, const std::string& block);

// `text` without its free item sections, each with the character before it.
std::string PlainRemove(std::string text);

// The word PlainOutcome::messages uses for a message the composer showed
// (its UTF-8 text).
std::string PlainMessageKind(const std::string& utf8Text);
